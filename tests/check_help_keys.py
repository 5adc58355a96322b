#!/usr/bin/env python3
"""The README's mouse and key tables and the help's are the same lists.

Every row of the tables under the README's "Mouse and keys" and "Keyboard"
headings names a mouse action or a key (and, in three-column tables, where
it works) in all but its last column. The help page's tables marked
class="keys" must name exactly the same, row for row, in any order; their
last column, the explanation, may say more. Prints what either side lacks.

Usage: check_help_keys.py README.md resources/help/mouse_keyboard.html
"""
import html
import re
import sys
from collections import Counter
from html.parser import HTMLParser

README_SECTIONS = ("Mouse and keys", "Keyboard")


def normalise(cell):
    text = html.unescape(re.sub(r"<[^>]*>", "", cell))
    text = text.replace("`", "").replace("**", "")
    return " ".join(text.split()).casefold()


def readme_keys(text):
    keys = []
    section = None
    for line in text.splitlines():
        heading = re.match(r"^##\s+(.*)$", line)
        if heading:
            section = heading.group(1).strip()
            continue
        if section not in README_SECTIONS or not line.startswith("|"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if all(re.fullmatch(r":?-+:?", c) for c in cells):
            keys.pop()  # the row above the separator is the table's heading
            continue
        keys.append(tuple(normalise(c) for c in cells[:-1]))
    return keys


class KeyTables(HTMLParser):
    """The rows of the tables of class "keys", less their heading rows."""

    def __init__(self):
        super().__init__()
        self.keys = []
        self.in_keys = False
        self.row = None
        self.cell = None
        self.heading = False

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.in_keys = "keys" in (dict(attrs).get("class") or "").split()
        elif self.in_keys and tag == "tr":
            self.row, self.heading = [], False
        elif self.row is not None and tag in ("td", "th"):
            self.cell = []
            self.heading |= tag == "th"

    def handle_endtag(self, tag):
        if tag == "table":
            self.in_keys = False
        elif self.cell is not None and tag in ("td", "th"):
            self.row.append(" ".join("".join(self.cell).split()).casefold())
            self.cell = None
        elif self.row is not None and tag == "tr":
            if not self.heading and self.row:
                self.keys.append(tuple(self.row[:-1]))
            self.row = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    with open(sys.argv[1], encoding="utf-8") as readme:
        in_readme = Counter(readme_keys(readme.read()))
    parser = KeyTables()
    with open(sys.argv[2], encoding="utf-8") as page:
        parser.feed(page.read())
    in_help = Counter(parser.keys)
    if not in_readme:
        print("no key or mouse table found in", sys.argv[1])
        return 1
    only_readme = in_readme - in_help
    only_help = in_help - in_readme
    for key in sorted(only_readme):
        print("in the README, not in the help:", " | ".join(key))
    for key in sorted(only_help):
        print("in the help, not in the README:", " | ".join(key))
    if only_readme or only_help:
        return 1
    print(sum(in_readme.values()), "rows alike")
    return 0


if __name__ == "__main__":
    sys.exit(main())
