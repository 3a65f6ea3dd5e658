#!/usr/bin/python3
"""Cuts the Japanese font down to the characters the game can show, for the web build.

The characters are those of every text under assets/ (for JSON files, their strings), those of
the string literals in src/, and printable ASCII (numbers and names are formatted at run time).
The cut is made with fonttools' pyftsubset and then checked: a character that the cut font has no
glyph for is an error naming the character and the first place that uses it, and no font is left
behind, so the build stops instead of shipping boxes.

The cut keeps no layout tables (GSUB, GPOS, GDEF) and no hinting: the game's text renderer maps
characters to glyphs through the cmap alone and hints with FreeType's auto-hinter, so neither is
ever read, and the alternate forms the layout tables would pull in (vertical, older and
proportional variants of the kana and kanji) would double the glyphs shipped.

Usage: font_cut.py --source-root DIR --output FONT.ttf [--font FILE [--font-number N]]
Without --font, fontconfig's match for ":lang=ja" is used.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

# Runs of text that are not glyphs: line breaks, tabs and other controls.
SKIPPED = {chr(c) for c in range(0x20)} | {"\x7f", "\ufeff"}
ASCII = [chr(c) for c in range(0x20, 0x7F)]


class Uses:
    """Characters and the first place each one is used, for error messages."""

    def __init__(self):
        self.first = {}

    def add(self, text, where):
        for ch in text:
            if ch not in SKIPPED and ch not in self.first:
                self.first[ch] = where


def cpp_string_literals(source):
    """Yields (line, text) for each string literal of a C++ source, comments and character
    literals skipped. Escapes are kept as written, except for \\uXXXX and \\UXXXXXXXX, which are
    decoded; the rest of an escape is ASCII anyway."""
    i, n, line = 0, len(source), 1
    while i < n:
        c = source[i]
        if c == "\n":
            line += 1
            i += 1
        elif source.startswith("//", i):
            while i < n and source[i] != "\n":
                i += 1
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += source.count("\n", i, end)
            i = end
        elif c == "'":
            # A character literal, or a digit separator (1'000): either way skip to the next quote
            # on this line only when it closes a literal.
            j = i + 1
            while j < n and source[j] not in "'\n":
                j += 2 if source[j] == "\\" else 1
            if j < n and source[j] == "'" and j - i <= 12:
                i = j + 1
            else:
                i += 1
        elif c == '"':
            raw = i > 0 and source[i - 1] == "R"
            if raw:
                paren = source.find("(", i)
                delim = ")" + source[i + 1 : paren] + '"'
                end = source.find(delim, paren)
                end = n if end < 0 else end
                yield line, source[paren + 1 : end]
                line += source.count("\n", i, end)
                i = end + len(delim)
                continue
            j = i + 1
            text = []
            while j < n and source[j] not in '"\n':
                if source[j] == "\\" and j + 1 < n:
                    esc = source[j + 1]
                    width = {"u": 4, "U": 8}.get(esc)
                    if width:
                        try:
                            text.append(chr(int(source[j + 2 : j + 2 + width], 16)))
                            j += 2 + width
                            continue
                        except ValueError:
                            pass
                    j += 2
                    continue
                text.append(source[j])
                j += 1
            yield line, "".join(text)
            i = j + 1
        else:
            i += 1


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def read_text(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except UnicodeDecodeError as e:
        raise SystemExit(f"font_cut: {path}: not UTF-8 text ({e})")


def collect(root):
    uses = Uses()
    uses.add("".join(ASCII), "printable ASCII")
    assets = os.path.join(root, "assets")
    for folder, dirs, files in os.walk(assets):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            if name.endswith((".png", ".ttf", ".otf", ".ttc", ".wav", ".ogg")):
                continue
            text = read_text(path)
            if name.endswith(".json"):
                try:
                    data = json.loads(text)
                except json.JSONDecodeError as e:
                    raise SystemExit(f"font_cut: {rel}: line {e.lineno}: not valid JSON: {e.msg}")
                for s in json_strings(data):
                    uses.add(s, rel)
            else:
                for number, line in enumerate(text.splitlines(), 1):
                    uses.add(line, f"{rel}:{number}")
    src = os.path.join(root, "src")
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".cpp", ".hpp", ".h", ".cc")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            for number, literal in cpp_string_literals(read_text(path)):
                uses.add(literal, f"{rel}:{number}")
    return uses


def japanese_font():
    out = subprocess.run(
        ["fc-match", "-f", "%{file}\n%{index}\n%{lang}\n", ":lang=ja"],
        check=True, capture_output=True, text=True,
    ).stdout.split("\n")
    file, index, langs = out[0], int(out[1] or 0), out[2].split("|")
    if "ja" not in langs:
        raise SystemExit("font_cut: fontconfig has no Japanese font (install fonts-ipaexfont-gothic)")
    return file, index


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source-root", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--font")
    parser.add_argument("--font-number", type=int, default=0)
    parser.add_argument("--pyftsubset", default="pyftsubset")
    args = parser.parse_args()

    font, number = (args.font, args.font_number) if args.font else japanese_font()
    uses = collect(args.source_root)
    chars = sorted(uses.first)

    out_dir = os.path.dirname(os.path.abspath(args.output))
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=out_dir) as tmp:
        text_file = os.path.join(tmp, "chars.txt")
        with open(text_file, "w", encoding="utf-8") as f:
            f.write("".join(chars))
        cut = os.path.join(tmp, "cut.ttf")
        subprocess.run(
            [args.pyftsubset, font, f"--font-number={number}", f"--text-file={text_file}",
             f"--output-file={cut}", "--layout-features=", "--drop-tables+=GSUB,GPOS,GDEF",
             "--no-hinting",
             "--desubroutinize", "--name-IDs=*", "--notdef-outline"],
            check=True,
        )
        cmap = TTFont(cut, fontNumber=0).getBestCmap()
        missing = [ch for ch in chars if ord(ch) not in cmap]
        if missing:
            for ch in missing:
                print(f"font_cut: {uses.first[ch]}: {ch!r} (U+{ord(ch):04X}) has no glyph in {font}",
                      file=sys.stderr)
            raise SystemExit(f"font_cut: {len(missing)} character(s) without a glyph; "
                             "change the text or the font")
        os.replace(cut, args.output)
    print(f"font_cut: {len(chars)} characters, {os.path.getsize(args.output)} bytes, "
          f"from {font} -> {args.output}")


if __name__ == "__main__":
    main()
