#!/usr/bin/env python3
"""tools/web-font.py on planted files: every text a page can show gets its glyph, wherever and in
whichever of the page's languages it is written, and a character the font lacks fails the build,
naming the character and the file. Comments count for nothing.

Usage: web_font_test.py WEB_FONT_PY FONT WORK_DIR   (exit 77: no fontTools, no font)
"""
import os
import subprocess
import sys
import unittest

TOOL, FONT, WORK = sys.argv[1:4]
MISSING = "\u6f22"  # a Chinese character: DejaVu Sans has none

# (file, content, the characters it must bring in) for texts the page can show.
SHOWN = [
    ("src/anywhere/new/Text.cpp", 'auto t = "d\\u00e9j\\u00e0"; char c = \'\\xe7\';', "d\u00e9j\u00e0\u00e7"),
    ("src/Notice.h", 'inline constexpr const char* k = "can\'t \\"so\\"";', "can't \"so\""),
    ("apps/page.js", "show('\u00fc'); show(`\u00f1\n\u00df`); show(\"\\u{2192}\");", "\u00fc\u00f1\u00df\u2192"),
    ("apps/index.html", "<p>\u20ac &amp; \u00e6</p><script>say('\u00f8')</script>", "\u20ac&\u00e6\u00f8"),
]
# (file, content) whose only odd character the page never shows.
UNSHOWN = [
    ("src/Comment.cpp", f"// {MISSING}\nint x; /* {MISSING} */"),
    ("src/comment.js", f"let s = 'a'; // {MISSING}\n/* '{MISSING}' */"),
    ("apps/page.html", f"<!-- {MISSING} --><style>/* {MISSING} */</style><p>a</p>"),
]


def run(files):
    root = os.path.join(WORK, "tree")
    subprocess.run(["rm", "-rf", root], check=True)
    paths = []
    for name, content in files:
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)
        paths.append(path)
    out = os.path.join(WORK, "font.woff2")
    chars = os.path.join(WORK, "chars.txt")
    for stale in (out, chars):
        if os.path.exists(stale):
            os.remove(stale)
    done = subprocess.run([sys.executable, TOOL, FONT, out, chars, *paths], capture_output=True, text=True)
    made = ""
    if done.returncode == 0:
        with open(chars, encoding="utf-8") as f:
            made = f.read()
    return done, made, out


class WebFont(unittest.TestCase):
    def test_every_shown_text_brings_its_characters(self):
        done, made, out = run([(n, c) for n, c, _ in SHOWN] + UNSHOWN)
        self.assertEqual(done.returncode, 0, done.stderr)
        from fontTools.ttLib import TTFont
        cmap = TTFont(out).getBestCmap()
        for name, _, wanted in SHOWN:
            for ch in wanted:
                with self.subTest(file=name, char=ch):
                    self.assertIn(ch, made)
                    self.assertIn(ord(ch), cmap)
        self.assertNotIn(MISSING, made)
        for digit in "0123456789+-":
            self.assertIn(digit, made)

    def test_a_character_the_font_lacks_fails_naming_it_and_its_file(self):
        cases = [
            ("src/somewhere/Else.cpp", f'auto t = "a{MISSING}";'),
            ("src/Char.h", f"auto c = U'{MISSING}';"),
            ("apps/page.js", f"show(`a\n{MISSING}`);"),
            ("apps/index.html", f"<p>a {MISSING}</p>"),
            ("apps/inline.html", f"<script>say(\"{MISSING}\")</script>"),
        ]
        for name, content in cases:
            with self.subTest(file=name):
                done, _, out = run(UNSHOWN + [(name, content)])
                self.assertEqual(done.returncode, 1, done.stdout)
                self.assertIn(f"U+{ord(MISSING):04X}", done.stderr)
                self.assertIn(name, done.stderr)
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    try:
        import brotli  # noqa: F401  (the WOFF2 writer needs it)
        import fontTools  # noqa: F401
    except ImportError:
        print("SKIPPED: no fontTools or brotli (apt-get install python3-fonttools python3-brotli)")
        sys.exit(77)
    if not os.path.exists(FONT):
        print(f"SKIPPED: no {FONT} (apt-get install fonts-dejavu-core)")
        sys.exit(77)
    os.makedirs(WORK, exist_ok=True)
    unittest.main(argv=sys.argv[:1])
