#!/usr/bin/env python3
"""Report pages in headless Chromium: no script errors or broken links, and a click on a
column header sorts the table, a second click reverses it.

Usage: report_sort_test.py TESSERA. Pages come from the tessera program; Chromium is driven
over the DevTools protocol on a pipe (--remote-debugging-pipe), so only the standard library
is needed.
"""
import json
import os
import select
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import urllib.parse

CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                  "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync"]
DOOR_TYPES = [6, 1, 10, 2, 14, 8, 3]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def make_report(tessera, root):
    env = dict(os.environ, TESSERA_PASSWORD="583920", TESSERA_NEW_PASSWORD="Xk29a")

    def run(*args):
        subprocess.run([tessera, "--root", root, "--operator", "manager", "--yes", *args],
                       env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, check=True)

    run("install")
    run("operator", "password")
    env["TESSERA_PASSWORD"] = "Xk29a"
    run("facility", "create", "Site")
    run("db", "create", "Site")  # a working copy, recovered by the next open
    with sqlite3.connect(os.path.join(root, "Site.mdb")) as db:
        for i in range(45):
            db.execute("INSERT INTO Door (DoorName, Type) VALUES (?, ?)",
                       (f"Door {i:02d} <b>&amp;", DOOR_TYPES[i % len(DOOR_TYPES)]))
    run("report", "1")
    return os.path.join(root, "Reports", "Door Detail.htm")


class DevTools:
    """The DevTools protocol over Chromium's pipe: JSON messages ended by NUL."""

    def __init__(self, profile):
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()

        def wire_pipes():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        self.process = subprocess.Popen(
            ["chromium", *CHROMIUM_FLAGS, "--user-data-dir=" + profile,
             "--remote-debugging-pipe", "about:blank"],
            # Kept open: the pipes are moved to fds 3 and 4 after Popen would close them.
            close_fds=False, preexec_fn=wire_pipes,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def close(self):
        self.process.kill()
        self.process.wait()

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([self.from_browser], [], [], remaining)[0]:
                fail("Chromium did not answer in time")
            chunk = os.read(self.from_browser, 65536)
            if not chunk:
                fail("Chromium closed the DevTools pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, browser_level=False, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session and not browser_level:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + 30
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    fail(f"{method}: {reply['error']}")
                return reply["result"]
            self.events.append(reply)

    def wait_for(self, method):
        deadline = time.monotonic() + 30
        while True:
            for event in self.events:
                if event.get("method") == method:
                    self.events.remove(event)
                    return event
            self.events.append(self._read_message(deadline))

    def attach_to_page(self):
        targets = self.send("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.send("Target.attachToTarget", targetId=page["targetId"],
                                 flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.send(domain + ".enable")

    def open(self, path):
        self.send("Page.navigate", url="file://" + urllib.parse.quote(path))
        self.wait_for("Page.loadEventFired")

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            fail(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def click(self, selector):
        box = self.evaluate(f"(() => {{ const e = document.querySelector({json.dumps(selector)}); "
                            "e.scrollIntoView(); const r = e.getBoundingClientRect(); "
                            "return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1],
                      button="left", clickCount=1)

    def problems(self):
        """Script exceptions and error log entries (such as a linked file that is missing)."""
        found = [e for e in self.events if e.get("method") == "Runtime.exceptionThrown" or
                 (e.get("method") == "Log.entryAdded" and
                  e["params"]["entry"]["level"] == "error")]
        self.events = [e for e in self.events if e not in found]
        return found


TABLE_ROWS = ("Array.from(document.querySelector('table[onclick]').tBodies[0].rows)"
              ".map(r => Array.from(r.cells).map(c => c.textContent.trim()))")
HEADER = "table[onclick] thead td:nth-child(2)"


def check_sorting(browser, first_page):
    browser.open(first_page)
    before = browser.evaluate(TABLE_ROWS)
    if len(before) != 40 or before[0][0] != "Door 00 <b>&amp;":
        fail(f"first page rows as loaded: {before[:2]}")
    browser.click(HEADER)
    ascending = browser.evaluate(TABLE_ROWS)
    if ascending != sorted(before, key=lambda row: row[1].lower()) or ascending == before:
        fail(f"first click did not sort by type: {[row[1] for row in ascending]}")
    if not browser.evaluate(f"document.querySelector('{HEADER}').textContent").endswith("\u25b2"):
        fail("no ascending arrow")
    browser.click(HEADER)
    descending = browser.evaluate(TABLE_ROWS)
    if descending != sorted(before, key=lambda row: row[1].lower(), reverse=True):
        fail(f"second click did not reverse: {[row[1] for row in descending]}")
    if not browser.evaluate(f"document.querySelector('{HEADER}').textContent").endswith("\u25bc"):
        fail("no descending arrow")


def main():
    if len(sys.argv) != 2:
        fail("usage: report_sort_test.py TESSERA")
    if not shutil.which("chromium"):
        fail("chromium is not installed (scripts/install-deps)")
    work = tempfile.mkdtemp()
    browser = None
    try:
        first_page = make_report(sys.argv[1], os.path.join(work, "root"))
        browser = DevTools(os.path.join(work, "profile"))
        browser.attach_to_page()
        check_sorting(browser, first_page)
        browser.click("a[href$='_2.htm']")
        browser.wait_for("Page.loadEventFired")
        if len(browser.evaluate(TABLE_ROWS)) != 5:
            fail("the navigation link did not lead to the second page")
        problems = browser.problems()
        if problems:
            fail(f"errors in the pages: {problems}")
    finally:
        if browser:
            browser.close()
        shutil.rmtree(work, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
