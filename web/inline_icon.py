#!/usr/bin/python3
"""Writes the site's index.html with its tab icon inlined as a data: address.

Browsers fetch a page's tab icon on their own, twice in some (once by the page, once by the
browser), and a host that sends no validators then sends it twice; inlined, it costs no request
at all. The page names it as href="@FAVICON@".

Usage: inline_icon.py --page web/index.html --icon ICON.png --output SITE/index.html
"""

import argparse
import base64
import os

MARKER = "@FAVICON@"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--icon", required=True)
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
        f.write(page.replace(MARKER, address))
    os.replace(out, args.output)


if __name__ == "__main__":
    main()
