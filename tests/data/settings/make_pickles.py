#!/usr/bin/env python3
"""Writes the pickled settings fixtures of the settings and pickle tests.

Run from anywhere: python3 make_pickles.py. The files land beside this script.
The column enumeration lives in a module made up here ("tavrin.enums"), as the
reader accepts any module for it.
"""
import collections
import enum
import os
import pickle
import struct
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))

package = types.ModuleType("tavrin")
enums = types.ModuleType("tavrin.enums")
package.enums = enums
sys.modules["tavrin"] = package
sys.modules["tavrin.enums"] = enums


class Outline(enum.IntEnum):
    title = 0
    ID = 1
    type = 2
    summarySentence = 3
    summaryFull = 4
    POV = 5
    notes = 6
    label = 7
    status = 8
    compile = 9
    text = 10
    wordCount = 11
    goal = 12
    goalPercentage = 13
    setGoal = 14
    textFormat = 15
    revisions = 16
    customIcon = 17


Outline.__module__ = "tavrin.enums"
Outline.__qualname__ = "Outline"
enums.Outline = Outline


def legacy_settings():
    """Settings as an older version wrote them: no "iconSize", an editor map
    without the later keys, enumeration members as columns, ordered rules."""
    shared = ["3", "7"]
    return {
        "viewSettings": {
            "Tree": {"Icon": "POV", "Text": "Compile", "Background": "Nothing",
                     "InfoFolder": "Count", "InfoText": "WC"},
            "Cork": {"Icon": "Nothing", "Text": "Nothing", "Background": "Label", "Border": "Nothing"},
            "Outline": {"Icon": "Nothing", "Text": "Compile", "Background": "Nothing"},
        },
        "fullscreenSettings": {"autohide-top": False, "autohide-bottom": True, "autohide-left": True},
        "dict": None,
        "spellcheck": True,
        "corkSizeFactor": 120,
        "folderView": "outline",
        "lastTab": 2,
        "openIndexes": [None, shared, None],
        "autoSave": True,
        "autoSaveDelay": 10,
        "saveOnQuit": False,
        "autoSaveNoChanges": True,
        "autoSaveNoChangesDelay": 5,
        "outlineViewColumns": [Outline.title, Outline.POV, Outline.status, Outline.compile,
                               Outline.wordCount, Outline.goal, Outline.goalPercentage, Outline.label],
        "corkBackground": {"color": "#926239", "image": ""},
        "corkStyle": "old",
        "fullScreenTheme": "R\u00eaverie \u00e9toil\u00e9e",
        "defaultTextType": "md",
        "textEditor": {
            "background": "#fdfdfd", "fontColor": "#101010", "font": "Serif,12,-1,5,50,0,0,0,0,0",
            "misspelled": "#F00", "lineSpacing": 150, "tabWidth": 20, "indent": True,
            "spacingAbove": 5, "spacingBelow": 5,
        },
        "revisions": {
            "keep": True,
            "smartremove": False,
            "rules": collections.OrderedDict([
                (600, 60 / 7), (3600, 600), (86400, 3600), (2592000, 86400), (None, 604800),
            ]),
        },
        "frequencyAnalyzer": {"wordMin": 3, "wordExclude": "a, and, or", "phraseMin": 2, "phraseMax": 5},
        "viewMode": "fiction",
        "saveToZip": False,
        # Not a setting: shows that unknown keys are kept raw, and exercises
        # a list shared between two places and the wider number forms.
        "extra": {"shared": shared, "big": 2 ** 40, "negative": -5, "quarter": 0.25,
                  "bytes": b"\x00\xffab", "astral": "\U0001F600"},
    }


def hand_made_python2_style():
    """An ordered map rebuilt from a list of pairs and byte strings read as
    Latin-1, the way an older interpreter wrote them (protocol 2)."""
    def short_binstring(b):
        return b"U" + bytes([len(b)]) + b
    out = b"\x80\x02}("  # PROTO 2, EMPTY_DICT, MARK
    out += short_binstring(b"fullScreenTheme") + short_binstring(b"r\xeaverie")
    out += short_binstring(b"revisions") + b"}" + short_binstring(b"rules")
    out += b"ccollections\nOrderedDict\n"
    out += b"((("  # MARK for the argument tuple, MARK for the list, MARK for a pair
    out += b"M" + struct.pack("<H", 3600) + b"M" + struct.pack("<H", 600) + b"l"
    out += b"(" + b"M" + struct.pack("<H", 600) + b"K\x3c" + b"l"
    out += b"(" + b"N" + b"J" + struct.pack("<i", 604800) + b"l"
    out += b"l" + b"t" + b"R"  # LIST of pairs, TUPLE of arguments, REDUCE
    out += b"s"  # rules into the revisions map
    out += b"u."  # SETITEMS, STOP
    return out


class Hostile:
    """Names a system call; the reader must refuse it without running anything."""
    def __reduce__(self):
        return (os.system, ("true",))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    settings = legacy_settings()
    for protocol in (2, 3, 4):
        data = pickle.dumps(settings, protocol=protocol)
        assert pickle.loads(data) == settings
        write("legacy_protocol%d.pickle" % protocol, data)
    data = hand_made_python2_style()
    assert list(pickle.loads(data, encoding="latin1")["revisions"]["rules"].items()) == \
        [(3600, 600), (600, 60), (None, 604800)]
    write("legacy_python2_style.pickle", data)
    write("unknown_global.pickle", pickle.dumps({"dict": Hostile()}, protocol=2))


if __name__ == "__main__":
    main()
