#!/usr/bin/python3
"""Writes the site's index.html with its tab icon inlined as a data: address.

Browsers fetch a page's tab icon on their own, twice in some (once by the page, once by the
browser), and a host that sends no validators then sends it twice; inlined, it costs no request
at all. The page names it as href="@FAVICON@".

It also fills in the few words the page shows before the game's files have arrived: the
marker /*@EARLY_TEXTS:["japanese", ...]@*/{} becomes {"en": {"japanese": "english", ...}, ...}
from the game's tables in --lang (assets/Lang/<code>/*.json), which must have every one.

Usage: inline_icon.py --page web/index.html --icon ICON.png --lang assets/Lang
                      --output SITE/index.html
"""

import argparse
import base64
import json
import os
import re

MARKER = "@FAVICON@"
EARLY = re.compile(r"/\*@EARLY_TEXTS:(\[.*?\])@\*/\{\}")


def early_texts(page, lang, where):
    found = EARLY.findall(page)
    if len(found) != 1:
        raise SystemExit(f"inline_icon: {where} must have one /*@EARLY_TEXTS:[...]@*/{{}}, "
                         f"not {len(found)}")
    wanted = json.loads(found[0])
    by_code = {}
    for code in sorted(os.listdir(lang)):
        folder = os.path.join(lang, code)
        if not os.path.isdir(folder):
            continue
        table = {}
        for name in sorted(os.listdir(folder)):
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    table.update(json.load(f).get("texts", {}))
        missing = [w for w in wanted if not isinstance(table.get(w), str)]
        if missing:
            raise SystemExit(f"inline_icon: {folder} has no text for " +
                             ", ".join(f"\"{m}\"" for m in missing))
        by_code[code] = {w: table[w] for w in wanted}
    filled = json.dumps(by_code, ensure_ascii=False, separators=(",", ":"))
    return EARLY.sub(lambda _: filled, page)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--lang", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    with open(args.page, encoding="utf-8") as f:
        page = f.read()
    if page.count(MARKER) != 1:
        raise SystemExit(f"inline_icon: {args.page} must name {MARKER} once, "
                         f"not {page.count(MARKER)} times")
    with open(args.icon, "rb") as f:
        icon = f.read()
    if not icon.startswith(b"\x89PNG\r\n\x1a\n"):
        raise SystemExit(f"inline_icon: {args.icon} is not a PNG")
    address = "data:image/png;base64," + base64.b64encode(icon).decode("ascii")
    out = args.output + ".tmp"
    with open(out, "w", encoding="utf-8") as f:
        f.write(early_texts(page, args.lang, args.page).replace(MARKER, address))
    os.replace(out, args.output)


if __name__ == "__main__":
    main()
