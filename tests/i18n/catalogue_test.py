#!/usr/bin/env python3
"""The catalogues of assets/i18n: the template holds every text of the code as it is now,
gettext's own check accepts every catalogue, each translates every text with the same
placeholders and line breaks, and the page's font subset keeps every letter they use."""
import glob
import os
import re
import subprocess
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CATALOGUES = sorted(glob.glob(os.path.join(REPO, "assets", "i18n", "*.po")))
TEMPLATE = os.path.join(REPO, "assets", "i18n", "casino.pot")


def unquote(line):
    """The text of one quoted PO string."""
    body = line[line.index('"') + 1:line.rindex('"')]
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    return re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(0)), body)


def messages(path):
    """(context, English, translation) of every entry of a PO file but its header."""
    entries, current, field = [], None, None
    with open(path, encoding="utf-8") as po:
        for raw in po.read().split("\n") + [""]:
            line = raw.strip()
            if not line:
                if current and current.get("msgid"):
                    entries.append((current.get("msgctxt", ""), current["msgid"],
                                    current.get("msgstr", "")))
                current, field = None, None
                continue
            if line.startswith("#"):
                continue
            current = current or {}
            keyword = line.split(" ", 1)[0]
            if keyword in ("msgctxt", "msgid", "msgstr"):
                field = keyword
                current[field] = unquote(line)
            elif line.startswith('"') and field:
                current[field] += unquote(line)
    return entries


def font_ranges():
    """The code points the page's font subset keeps (platform/web/slim_assets.py)."""
    with open(os.path.join(REPO, "platform", "web", "slim_assets.py"), encoding="utf-8") as src:
        text = src.read()
    blocks = "".join(re.findall(r'"([^"]*)"', re.search(r"FONT_BLOCKS = \((.*?)\)", text,
                                                         re.S).group(1)))
    ranges = []
    for block in blocks.split(","):
        first, _, last = block.replace("U+", "").partition("-")
        ranges.append((int(first, 16), int(last or first, 16)))
    return ranges


class CatalogueTest(unittest.TestCase):
    def test_the_template_holds_every_text_of_the_code(self):
        run = subprocess.run(["bash", os.path.join(REPO, "scripts", "i18n-template.sh"),
                              "--check"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)

    def test_gettext_accepts_every_catalogue_and_each_translates_every_text(self):
        self.assertTrue(CATALOGUES, "no catalogue in assets/i18n")
        for catalogue in CATALOGUES:
            with self.subTest(catalogue=os.path.basename(catalogue)):
                check = subprocess.run(["msgfmt", "--check", "-o", os.devnull, catalogue],
                                       capture_output=True, text=True)
                self.assertEqual(check.returncode, 0, check.stderr)
                complete = subprocess.run(["msgcmp", catalogue, TEMPLATE],
                                          capture_output=True, text=True)
                self.assertEqual(complete.returncode, 0, complete.stderr)

    def test_a_translation_keeps_the_placeholders_and_the_lines_of_its_text(self):
        for catalogue in CATALOGUES:
            for context, english, translation in messages(catalogue):
                with self.subTest(catalogue=os.path.basename(catalogue), text=english):
                    self.assertTrue(translation, "untranslated")
                    self.assertEqual(sorted(re.findall(r"\{\d\}", translation)),
                                     sorted(re.findall(r"\{\d\}", english)))
                    # A help page's lines and a popup's have one label each.
                    self.assertEqual(translation.count("\n"), english.count("\n"))

    def test_the_pages_font_keeps_every_letter_of_the_catalogues(self):
        ranges = font_ranges()
        self.assertTrue(any(a <= ord("\u00e4") <= b for a, b in ranges), "the subset was read")
        for catalogue in CATALOGUES:
            for context, english, translation in messages(catalogue):
                for letter in set(english + translation + context) - {"\n"}:
                    with self.subTest(letter=letter, text=translation):
                        self.assertTrue(any(a <= ord(letter) <= b for a, b in ranges),
                                        "U+%04X is not in the page's font" % ord(letter))

    def test_the_reader_of_this_test_sees_what_gettext_sees(self):
        # msgunfmt writes the catalogue back as gettext compiled it: the same messages.
        for catalogue in CATALOGUES:
            compiled = subprocess.run(["msgfmt", "-o", "-", catalogue], capture_output=True)
            back = subprocess.run(["msgunfmt", "--no-wrap", "-"], input=compiled.stdout,
                                  capture_output=True)
            self.assertEqual(back.returncode, 0)
            count = back.stdout.decode("utf-8").count("\nmsgid ")
            self.assertEqual(count, len(messages(catalogue)))


if __name__ == "__main__":
    unittest.main()
