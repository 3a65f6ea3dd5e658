#!/usr/bin/python3
"""Packs the game's files for the web build into one gzip-compressed file.

The page fetches the pack, inflates it with the browser's DecompressionStream and writes every
file into the program's file system before the game starts (web/glue.js). Compressing it here
rather than leaving it to the web server means the page downloads a small file from any server,
including ones that compress nothing (a plain static file server, a file:// copy).

Layout, before compression:
    b"RRPACK1\\n"
    uint32 little-endian: length of the index in bytes
    the index: UTF-8 JSON, [[path, size], ...] in the order of the contents
    the contents of every file, back to back

JSON files are packed minified (the same values, keys in the same order, without the
indentation), which the game reads exactly as the authored files. The pack is compressed with
zopfli when --zopfli names it (a gzip stream a tenth smaller than gzip -9 makes), else with
Python's gzip at level 9.

Usage: pack_assets.py --output FILE [--zopfli PATH] DIR@MOUNT [FILE@PATH ...]
A DIR@MOUNT entry packs every file under DIR as MOUNT/relative path; a FILE@PATH entry packs one
file. The output is written whole or not at all.
"""

import argparse
import gzip
import json
import os
import struct
import subprocess
import sys
import tempfile

MAGIC = b"RRPACK1\n"


def entries(specs):
    """Yields (path in the pack, file on disk) for every spec, directories walked in name order
    so that the same tree always gives the same pack."""
    seen = {}
    for spec in specs:
        source, sep, mount = spec.rpartition("@")
        if not sep or not source or not mount.startswith("/"):
            raise SystemExit(f"pack_assets: \"{spec}\" is not SOURCE@/PATH")
        if os.path.isdir(source):
            found = []
            for folder, dirs, files in os.walk(source):
                dirs.sort()
                for name in sorted(files):
                    full = os.path.join(folder, name)
                    rel = os.path.relpath(full, source).replace(os.sep, "/")
                    found.append((mount.rstrip("/") + "/" + rel, full))
        elif os.path.isfile(source):
            found = [(mount, source)]
        else:
            raise SystemExit(f"pack_assets: \"{source}\" is neither a file nor a folder")
        for path, full in found:
            if path in seen:
                raise SystemExit(f"pack_assets: {path} comes from both {seen[path]} and {full}")
            seen[path] = full
            yield path, full


def unique_keys(pairs, where):
    """The pairs of one JSON object as a dict; a key given twice would lose a value in the
    minified copy, so it stops the pack naming the file and the key."""
    result = {}
    for key, value in pairs:
        if key in result:
            raise SystemExit(f"pack_assets: {where}: the key \"{key}\" appears twice in one object")
        result[key] = value
    return result


def minified(data, where):
    """The JSON text `data` without whitespace between its tokens; every string, number and key
    order is kept (numbers are re-written from the values Python reads, which round-trip)."""
    try:
        value = json.loads(data.decode("utf-8"),
                           object_pairs_hook=lambda pairs: unique_keys(pairs, where))
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        raise SystemExit(f"pack_assets: {where} is not valid JSON: {e}")
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def compress(raw, zopfli, scratch):
    if not zopfli:
        # mtime 0: the same files give the same bytes, so the page's cache version (a hash of
        # the site) changes only when a file does.
        return gzip.compress(raw, compresslevel=9, mtime=0)
    # zopfli reads a file (it needs the input's size) and writes no time or name into its gzip
    # header: the same input gives the same bytes.
    with tempfile.NamedTemporaryFile(dir=scratch, prefix=".pack-raw-") as f:
        f.write(raw)
        f.flush()
        done = subprocess.run([zopfli, "--gzip", "-c", f.name], stdout=subprocess.PIPE, check=True)
    if gzip.decompress(done.stdout) != raw:
        raise SystemExit(f"pack_assets: {zopfli} made a stream that does not inflate to the pack")
    return done.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True)
    parser.add_argument("--zopfli", help="the zopfli program, to compress with")
    parser.add_argument("specs", nargs="+", metavar="SOURCE@PATH")
    args = parser.parse_args()

    files = list(entries(args.specs))
    index = []
    contents = []
    for path, full in files:
        with open(full, "rb") as f:
            data = f.read()
        if path.endswith(".json"):
            data = minified(data, full)
        index.append([path, len(data)])
        contents.append(data)
    header = json.dumps(index, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    raw = MAGIC + struct.pack("<I", len(header)) + header + b"".join(contents)

    out_dir = os.path.dirname(os.path.abspath(args.output))
    os.makedirs(out_dir, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=out_dir, prefix=".pack-")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(compress(raw, args.zopfli, out_dir))
        os.chmod(tmp, 0o644)  # mkstemp's file is private; a web server must read this one
        os.replace(tmp, args.output)
    except BaseException:
        os.unlink(tmp)
        raise
    print(f"pack_assets: {len(files)} files, {len(raw)} bytes, "
          f"{os.path.getsize(args.output)} compressed", file=sys.stderr)


if __name__ == "__main__":
    main()
