#!/usr/bin/env python3
"""Checks the built user guide: every internal link reaches a page and, with a #fragment, an
element of that page; every picture exists; the index links every chapter; and every topic
that `tessera help` lists names a page that exists.

Usage: guide_test.py GUIDE_FOLDER TESSERA
"""
import html.parser
import os
import pathlib
import subprocess
import sys
import urllib.parse


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.links, self.pictures = set(), [], []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "a" and "href" in attrs:
            self.links.append(attrs["href"])
        if tag == "img":
            self.pictures.append(attrs.get("src", ""))
        if tag == "link" and attrs.get("rel") == "stylesheet":
            self.links.append(attrs["href"])


def parse(path):
    page = Page()
    page.feed(path.read_text(encoding="utf-8"))
    return page


def check_pages(folder):
    problems = []
    pages = {path.name: parse(path) for path in sorted(folder.glob("*.html"))}
    for name, page in pages.items():
        for link in page.links:
            target = urllib.parse.urlsplit(link)
            if target.scheme or target.netloc:
                continue
            file = target.path or name
            if not (folder / file).is_file():
                problems.append(f"{name}: link {link}: no file {file}")
            elif target.fragment and target.fragment not in pages.get(file, Page()).ids:
                problems.append(f"{name}: link {link}: no element #{target.fragment}")
        for picture in page.pictures:
            if not (folder / picture).is_file():
                problems.append(f"{name}: picture {picture} is missing")
    linked = {urllib.parse.urlsplit(l).path for l in pages["index.html"].links}
    for name in pages:
        if name != "index.html" and name not in linked:
            problems.append(f"index.html does not link {name}")
    return problems, sum(len(p.pictures) for p in pages.values())


def check_topics(tessera):
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    refused = subprocess.run([tessera, "help", "no-such-topic"], capture_output=True, text=True,
                             env=environment)
    if refused.returncode != 2:
        return [f"an unknown topic ended with {refused.returncode}, not 2"]
    topics = [line.split()[0] for line in refused.stderr.splitlines()[1:]]
    problems = [] if len(topics) > 10 else [f"too few topics listed: {topics}"]
    for topic in topics:
        shown = subprocess.run([tessera, "help", topic], capture_output=True, text=True,
                               env=environment)
        path = pathlib.Path(shown.stdout.strip())
        if shown.returncode != 0 or not path.is_file():
            problems.append(f"tessera help {topic}: {shown.stdout.strip()} does not exist")
    return problems


def main():
    folder, tessera = pathlib.Path(sys.argv[1]), sys.argv[2]
    problems, pictures = check_pages(folder)
    problems += check_topics(tessera)
    for problem in problems:
        print(problem)
    if pictures == 0:
        problems.append("the guide shows no pictures")
        print("the guide shows no pictures")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
