#!/usr/bin/env python3
"""Makes the web font: the glyphs of DejaVu Sans Bold that the page's texts use, as WOFF2.

The texts are the string and character literals of the C++ and JavaScript files given, the text
and scripts' literals of the HTML files given, and the digits and signs of the number texts;
comments do not count. The build fails when a text needs a character the font has no glyph for,
naming the file it came from.

Usage: web-font.py FONT OUT.woff2 OUT-chars.txt FILE...   (.cpp, .h, .js or .html)
"""
import html.parser
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Scores, best scores and the "+1" of a point are made of these at run time.
NUMBER_TEXT = "0123456789+- "

# A literal's quotes and what it holds; C++ has no template literals.
LITERALS = {
    "cpp": re.compile(r'"((?:[^"\\\n]|\\.)*)"|\'((?:[^\'\\\n]|\\.)*)\''),
    "js": re.compile(r'"((?:[^"\\\n]|\\.)*)"|\'((?:[^\'\\\n]|\\.)*)\'|`((?:[^`\\]|\\.)*)`'),
}
LANGUAGE = {".cpp": "cpp", ".h": "cpp", ".js": "js"}
ESCAPE = re.compile(r"\\(u\{[0-9a-fA-F]+\}|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]{1,2}|[0-7]{1,3}|.)")
SIMPLE = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def without_comments(code):
    """The code with its comments blanked; literals stay whole (only a template literal spans lines)."""
    out = []
    i = 0
    n = len(code)
    while i < n:
        c = code[i]
        if c in "\"'`":
            j = i + 1
            while j < n and code[j] != c and (c == "`" or code[j] != "\n"):
                j += 2 if code[j] == "\\" else 1
            out.append(code[i : j + 1])
            i = j + 1
        elif code.startswith("//", i):
            j = code.find("\n", i)
            i = n if j < 0 else j
        elif code.startswith("/*", i):
            j = code.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        else:
            out.append(c)
            i += 1
    return "".join(out)


def unescape(body):
    def one(m):
        e = m.group(1)
        if e.startswith("u{"):
            return chr(int(e[2:-1], 16))
        if e[0] in "uUx":
            return chr(int(e[1:], 16))
        if e[0] in "01234567" and (len(e) > 1 or e != "0"):
            return chr(int(e, 8))
        return SIMPLE.get(e, e)

    return ESCAPE.sub(one, body)


class PageText(html.parser.HTMLParser):
    """What an HTML page can show: the text between its tags and its scripts' literals."""

    def __init__(self):
        super().__init__()
        self.texts = []
        self.inside = None

    def handle_starttag(self, tag, attrs):
        self.inside = tag if tag in ("script", "style") else None

    def handle_endtag(self, tag):
        self.inside = None

    def handle_data(self, data):
        if self.inside == "script":
            self.texts += literals(data, "js")
        elif self.inside != "style":
            self.texts.append(data)


def literals(code, language):
    found = LITERALS[language].finditer(without_comments(code))
    return [unescape(next(g for g in m.groups() if g is not None)) for m in found]


def file_texts(path):
    with open(path, encoding="utf-8") as f:
        content = f.read()
    extension = os.path.splitext(path)[1]
    if extension == ".html":
        page = PageText()
        page.feed(content)
        page.close()
        return page.texts
    if extension not in LANGUAGE:
        raise SystemExit(f"web-font: {path}: not a C++, JavaScript or HTML file")
    return literals(content, LANGUAGE[extension])


def texts(paths):
    """Every character of the texts, with the first file it was found in."""
    found = {}
    for path in paths:
        for text in file_texts(path):
            for ch in text:
                found.setdefault(ch, path)
    for ch in NUMBER_TEXT:
        found.setdefault(ch, "the number texts")
    # Line breaks and other control characters are layout, not glyphs.
    return {ch: where for ch, where in found.items() if ch.isprintable()}


def main(argv):
    if len(argv) < 5:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    font_path, out_path, chars_path, *source_paths = argv[1:]
    wanted = texts(source_paths)
    cmap = TTFont(font_path).getBestCmap()
    missing = sorted(ch for ch in wanted if ord(ch) not in cmap)
    if missing:
        for ch in missing:
            print(f"web-font: {os.path.basename(font_path)} has no glyph for U+{ord(ch):04X} {ch!r} "
                  f"(a text in {wanted[ch]})", file=sys.stderr)
        return 1

    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False  # the canvas draws at the screen's own pixel size, unhinted
    options.desubroutinize = True
    options.name_IDs = [1, 2]  # family and style; the rest is licence text the page never shows
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # FontForge's time stamps
    font = subset.load_font(font_path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(ch) for ch in wanted])
    subsetter.subset(font)

    got = font.getBestCmap()
    lacking = sorted(ch for ch in wanted if ord(ch) not in got)
    if lacking:
        print("web-font: the subset lost " + "".join(lacking), file=sys.stderr)
        return 1
    subset.save_font(font, out_path, options)
    text = "".join(sorted(wanted))
    with open(chars_path, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    print(f"web-font: {len(text)} characters, {os.path.getsize(out_path)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
