#!/usr/bin/env python3
"""Turns the King James Bible as printed by `bible -f Gen1:1-Rev22:21`
(Debian package bible-kjv; one verse per line, "Ge1:1 In the beginning...")
into a Markdown text for the editor benchmark: books become level-1 headings,
chapters level-2 headings, verses paragraphs. Some emphasis, lists and quotes
are added so that the highlighter has Markdown to draw:
  - Psalms: every verse is a quote line;
  - Proverbs: every chapter is a bullet list;
  - Numbers: every chapter is a numbered list;
  - elsewhere every 5th verse starts with an emphasised word and every 7th
    verse has "LORD" in strong.

Usage: bible -f Gen1:1-Rev22:21 | scripts/kjv-to-markdown.py > kjv.md
       scripts/kjv-to-markdown.py kjv.txt > kjv.md
"""
import re
import sys

BOOKS = {
    "Ge": "Genesis", "Exo": "Exodus", "Lev": "Leviticus", "Num": "Numbers", "Deu": "Deuteronomy",
    "Josh": "Joshua", "Jdgs": "Judges", "Ruth": "Ruth", "1Sm": "1 Samuel", "2Sm": "2 Samuel",
    "1Ki": "1 Kings", "2Ki": "2 Kings", "1Chr": "1 Chronicles", "2Chr": "2 Chronicles",
    "Ezra": "Ezra", "Neh": "Nehemiah", "Est": "Esther", "Job": "Job", "Psa": "Psalms",
    "Prv": "Proverbs", "Eccl": "Ecclesiastes", "SSol": "Song of Solomon", "Isa": "Isaiah",
    "Jer": "Jeremiah", "Lam": "Lamentations", "Eze": "Ezekiel", "Dan": "Daniel", "Hos": "Hosea",
    "Joel": "Joel", "Amos": "Amos", "Obad": "Obadiah", "Jonah": "Jonah", "Mic": "Micah",
    "Nahum": "Nahum", "Hab": "Habakkuk", "Zep": "Zephaniah", "Hag": "Haggai", "Zec": "Zechariah",
    "Mal": "Malachi", "Mat": "Matthew", "Mark": "Mark", "Luke": "Luke", "John": "John",
    "Acts": "Acts", "Rom": "Romans", "1Cor": "1 Corinthians", "2Cor": "2 Corinthians",
    "Gal": "Galatians", "Eph": "Ephesians", "Phi": "Philippians", "Col": "Colossians",
    "1Th": "1 Thessalonians", "2Th": "2 Thessalonians", "1Tim": "1 Timothy", "2Tim": "2 Timothy",
    "Titus": "Titus", "Phmn": "Philemon", "Heb": "Hebrews", "Jas": "James", "1Pet": "1 Peter",
    "2Pet": "2 Peter", "1Jn": "1 John", "2Jn": "2 John", "3Jn": "3 John", "Jude": "Jude",
    "Rev": "Revelation",
}

VERSE = re.compile(r"^(\d?[A-Za-z]+)(\d+):(\d+) (.*)$")


def convert(lines, out):
    book = chapter = None
    for raw in lines:
        m = VERSE.match(raw.rstrip("\n"))
        if not m:
            continue
        abbrev, chap, verse, text = m.group(1), int(m.group(2)), int(m.group(3)), m.group(4).strip()
        if abbrev != book:
            book, chapter = abbrev, None
            out.write("# %s\n\n" % BOOKS.get(abbrev, abbrev))
        if chap != chapter:
            if chapter is not None and abbrev in ("Prv", "Num"):
                out.write("\n")  # a list ends with its chapter
            chapter = chap
            out.write("## Chapter %d\n\n" % chap)
        if abbrev == "Psa":
            out.write("> %d %s\n>\n" % (verse, text))
        elif abbrev == "Prv":
            out.write("- %s\n" % text)
        elif abbrev == "Num":
            out.write("%d. %s\n" % (verse, text))
        else:
            if verse % 5 == 0:
                first, _, rest = text.partition(" ")
                text = "*%s* %s" % (first, rest)
            if verse % 7 == 0:
                text = text.replace("LORD", "**LORD**")
            out.write("%d %s\n\n" % (verse, text))
    if book in ("Prv", "Num"):
        out.write("\n")


def main():
    if len(sys.argv) > 1:
        with open(sys.argv[1], encoding="utf-8") as f:
            convert(f, sys.stdout)
    else:
        convert(sys.stdin, sys.stdout)


if __name__ == "__main__":
    main()
