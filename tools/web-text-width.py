#!/usr/bin/env python3
"""Prints how wide texts are in the game's font, in ems: for each text of the JSON list on stdin,
the width of its widest line, as the browser measures it (advances and pair kerning), in a JSON
list. The page's first look shrinks a text that is wider than its box as the game's canvas does.

Usage: web-text-width.py FONT < TEXTS.json
"""
import json
import sys

from fontTools.ttLib import TTFont


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    font = TTFont(argv[1])
    glyphs = font.getBestCmap()
    advances = font["hmtx"]
    # The source font's kerning pairs; the browser reads the same pairs from its GPOS table.
    pairs = font["kern"].kernTables[0].kernTable if "kern" in font else {}
    em = font["head"].unitsPerEm

    def width(line):
        names = [glyphs.get(ord(ch), ".notdef") for ch in line]
        units = sum(advances[n][0] for n in names)
        units += sum(pairs.get(pair, 0) for pair in zip(names, names[1:]))
        return units / em

    texts = json.load(sys.stdin)
    json.dump([max(width(line) for line in text.split("\n")) for text in texts], sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
