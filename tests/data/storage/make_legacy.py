#!/usr/bin/env python3
"""Writes the legacy (version 0) project fixtures of the storage tests.

Run from anywhere: python3 make_legacy.py. The files land beside this script:
  legacy.tvr          every entry of the legacy format
  legacy-no-perso.tvr the same without "perso.xml"
The settings are pickled with protocol 3 like the legacy writer did: an
ordered map for the revision rules and members of the Outline column
enumeration (in a module made up here) in "outlineViewColumns".
"""
import collections
import enum
import os
import pickle
import sys
import types
import zipfile
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))

package = types.ModuleType("tavrin")
enums = types.ModuleType("tavrin.enums")
package.enums = enums
sys.modules["tavrin"] = package
sys.modules["tavrin.enums"] = enums


class Outline(enum.IntEnum):
    title = 0
    POV = 5
    status = 8
    compile = 9
    wordCount = 11
    goal = 12
    goalPercentage = 13
    label = 7


Outline.__module__ = "tavrin.enums"
Outline.__qualname__ = "Outline"
enums.Outline = Outline


def table(rows, columns, header=None, version="0.4"):
    """rows: list of rows; a row is a list of cells; a cell is None, text, or a
    dict with "text", "color" and "rows" (nested rows of the same form)."""
    def cells(row_list, indent):
        out = []
        if indent == "":
            return ["".join(l.strip() for l in cells(row_list, " "))]
        for r, row in enumerate(row_list):
            out.append('%s<row row="%d">' % (indent, r))
            for c, cell in enumerate(row):
                if cell is None:
                    out.append('%s  <col col="%d"/>' % (indent, c))
                    continue
                if isinstance(cell, str):
                    cell = {"text": cell}
                attrs = ' col="%d"' % c
                if "col" in cell:
                    attrs = ' col="%d"' % cell["col"]
                if "color" in cell:
                    attrs += " color=%s" % quoteattr(cell["color"])
                text = escape(cell.get("text", ""))
                if "rows" in cell and text:
                    # Mixed content is not indented, as an XML writer keeps it.
                    out.append('%s  <col%s>%s%s</col>' % (indent, attrs, text, "".join(cells(cell["rows"], ""))))
                elif "rows" in cell:
                    out.append('%s  <col%s>' % (indent, attrs))
                    out.extend(cells(cell["rows"], indent + "    "))
                    out.append('%s  </col>' % indent)
                elif text:
                    out.append('%s  <col%s>%s</col>' % (indent, attrs, text))
                else:
                    out.append('%s  <col%s/>' % (indent, attrs))
            out.append('%s</row>' % indent)
        return out

    header = header or [str(c + 1) for c in range(columns)]
    lines = ["<?xml version='1.0' encoding='UTF-8'?>", '<model version="%s">' % version, "  <header>",
             "    <vertical>"]
    lines += ['      <label row="%d" text="%d"/>' % (r, r + 1) for r in range(len(rows))]
    lines += ["    </vertical>", "    <horizontal>"]
    lines += ['      <label row="%d" text=%s/>' % (c, quoteattr(h)) for c, h in enumerate(header)]
    lines += ["    </horizontal>", "  </header>", "  <data>"]
    lines += cells(rows, "    ")
    lines += ["  </data>", "</model>", ""]
    return "\n".join(lines).encode("utf-8")


def flat_model():
    info = ["Old Book", "", "Legacy", "2", "Drama", "", "Old Author", "old@example.org"]
    summary = ["Situation", "Sentence", "Para one\n\nPara two", "", "Full"]
    return table([info, summary + [None] * 3], 8)


def perso():
    mira = [{"text": "Mira", "color": "#ffa0c0e0",
             "rows": [[{"col": 11, "text": "Age"}, {"col": 12, "text": "30"}],
                      [{"col": 11, "text": "Eyes"}, {"col": 12, "text": "grey\nand sad"}]]},
            "0", "2", "Freedom", "Leave", "Family", "Courage", "Mira leaves.", "", "", "Notes on\ntwo lines"]
    tavi = ["Tavi", "1", "0"] + [None] * 8
    return table([mira, tavi], 11)


def world():
    physical = [{"text": "Physical", "rows": [["Climate", "1", "Hot", "", ""]]}, "0", "", "", ""]
    return table([physical, ["", "2", "No name", "", ""]], 5)


def labels():
    rows = [[""], [{"text": "Idea", "color": "#ffffff00"}], [{"text": "Ghost", "color": "#00000000"}]]
    return table(rows, 1)


def status():
    return table([[""], ["TODO"], ["Done"]], 1)


def plots():
    main = ["Main plot", "0", "2", {"text": "Characters", "rows": [["0"], ["1"]]}, "Desc", "Result",
            {"text": "Resolution steps", "rows": [["Start", "0", "meta", "It starts"], ["End", "1", "", ""]]},
            "Summary"]
    return table([main], 8)


def outline():
    return ("<?xml version='1.0' encoding='UTF-8'?>\n"
            '<outlineItem title="Root" ID="0" type="folder" compile="2" lastPath="">\n'
            '  <outlineItem title="Part One" ID="1" type="folder" compile="2" lastPath="../../escape">\n'
            '    <outlineItem title="Scene" ID="2" type="txt" compile="2" POV="0" label="1" status="2" '
            'text="Plain text&#10;second line" lastPath="">\n'
            '      <revision timestamp="1500000000" text="Older text"/>\n'
            '    </outlineItem>\n'
            '    <outlineItem title="Html scene" ID="3" type="html" compile="0" '
            'text="&lt;p&gt;Hello &lt;b&gt;world&lt;/b&gt;&lt;/p&gt;" notes="&lt;i&gt;note&lt;/i&gt;" lastPath=""/>\n'
            '  </outlineItem>\n'
            '</outlineItem>\n').encode("utf-8")


def settings():
    rules = collections.OrderedDict([(600, 60), (3600, 600), (86400, 3600), (2592000, 86400), (None, 604800)])
    return pickle.dumps({
        "corkSizeFactor": 130,
        "folderView": "outline",
        "outlineViewColumns": [Outline.title, Outline.POV, Outline.label],
        "revisions": {"keep": True, "smartremove": False, "rules": rules},
        "saveToZip": True,
        "fullScreenTheme": "Rêverie",
    }, protocol=3)


def write(name, skip=()):
    entries = [("flatModel.xml", flat_model()), ("perso.xml", perso()), ("world.xml", world()),
               ("labels.xml", labels()), ("status.xml", status()), ("plots.xml", plots()),
               ("outline.xml", outline()), ("settings.pickle", settings())]
    with zipfile.ZipFile(os.path.join(HERE, name), "w", zipfile.ZIP_DEFLATED) as z:
        for entry, data in entries:
            if entry in skip:
                continue
            info = zipfile.ZipInfo(entry, date_time=(2017, 5, 1, 12, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)


write("legacy.tvr")
write("legacy-no-perso.tvr", skip=("perso.xml",))
