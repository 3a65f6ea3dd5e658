#!/usr/bin/python3
"""Writes the site's service worker: web/sw.js with the build's version and its files.

Every file of the site but the worker itself is listed with the SHA-256 the worker checks it
against (a fetch's integrity); the version is a hash of that list, so it changes exactly when a
file does and a new build gets a new cache.

Usage: stamp_site.py --template web/sw.js --site DIR
"""

import argparse
import base64
import hashlib
import json
import os
import sys

WORKER = "sw.js"


def site_files(site):
    for folder, dirs, files in os.walk(site):
        dirs.sort()
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if rel != WORKER and not name.startswith("."):
                yield rel


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--template", required=True)
    parser.add_argument("--site", required=True)
    args = parser.parse_args()

    listed = []
    for rel in site_files(args.site):
        with open(os.path.join(args.site, rel), "rb") as f:
            digest = hashlib.sha256(f.read()).digest()
        listed.append([rel, "sha256-" + base64.b64encode(digest).decode("ascii")])
    if not any(rel == "index.html" for rel, _ in listed):
        raise SystemExit(f"stamp_site: {args.site} has no index.html")
    files = json.dumps(listed, separators=(",", ":"))
    version = hashlib.sha256(files.encode("utf-8")).hexdigest()[:16]

    with open(args.template, encoding="utf-8") as f:
        template = f.read()
    for marker in ("'@VERSION@'", "/*@FILES@*/[]"):
        if marker not in template:
            raise SystemExit(f"stamp_site: {args.template} lacks the marker {marker}")
    worker = template.replace("'@VERSION@'", json.dumps(version)).replace("/*@FILES@*/[]", files)
    out = os.path.join(args.site, WORKER)
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write(worker)
    os.replace(out + ".tmp", out)
    print(f"stamp_site: version {version}, {len(listed)} files", file=sys.stderr)


if __name__ == "__main__":
    main()
