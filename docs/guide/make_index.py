#!/usr/bin/env python3
"""Writes the guide's index page (Markdown): every chapter with links to its sections.

Usage: make_index.py OUTPUT CHAPTER.md...
"""
import pathlib
import re
import sys


def plain(heading):
    """The heading's text without Markdown marks, as pandoc reads it."""
    heading = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", heading)
    return re.sub(r"[`*_]", "", heading).strip()


def identifier(text):
    """pandoc's automatic identifier of a heading."""
    kept = re.sub(r"[^\w\s.-]", "", text.lower())
    kept = re.sub(r"\s+", "-", kept.strip())
    return re.sub(r"^[^a-z]+", "", kept) or "section"


def chapter_lines(path):
    page = path.with_suffix(".html").name
    title, lines, seen = None, [], {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("# ") and title is None:
            title = plain(line[2:])
            lines.append(f"## [{title}]({page})\n")
        elif line.startswith("## "):
            text = plain(line[3:])
            base = identifier(text)
            count = seen.get(base, 0)
            seen[base] = count + 1
            anchor = base if count == 0 else f"{base}-{count}"
            lines.append(f"- [{text}]({page}#{anchor})")
    return lines + [""]


def main():
    output, chapters = pathlib.Path(sys.argv[1]), sys.argv[2:]
    lines = ["# Corvane Tessera user guide", "",
             "The chapters follow a site manager's work from installing the program to the "
             "first audit report. Each chapter lists its sections below.", ""]
    for chapter in chapters:
        lines += chapter_lines(pathlib.Path(chapter))
    output.write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
