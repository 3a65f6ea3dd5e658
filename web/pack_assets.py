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

Usage: pack_assets.py --output FILE [--zopfli PATH] [--identity] DIR@MOUNT [FILE@PATH ...]
       pack_assets.py --print-identity DIR
A DIR@MOUNT entry packs every file under DIR as MOUNT/relative path; a FILE@PATH entry packs one
file. The output is written whole or not at all.

--identity also packs, beside each folder MOUNT, MOUNT.identity.json: the content identity the
game puts in its records (a hash of each top-level folder), computed here over the authored
files, so that the page need not open every file at its start to compute it, and so that it is
the one the desktop game computes for the same assets (the packed JSON is minified, and hashing
the packed bytes would give another). --print-identity prints that identity of DIR.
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


FNV_OFFSET = 0xcbf29ce484222325
FNV_PRIME = 0x100000001b3
MASK = (1 << 64) - 1


def fnv1a(h, data):
    for byte in data:
        h = ((h ^ byte) * FNV_PRIME) & MASK
    return h


def content_identity(source):
    """{folder: hex} for each top-level folder of `source`, as the game's run identity hashes
    it: every regular file's path below the folder (with a NUL after it) and bytes, the files
    in the order of their paths compared part by part, and files at the top level left out."""
    identity = {}
    for top in sorted(os.listdir(source)):
        folder = os.path.join(source, top)
        if not os.path.isdir(folder):
            continue
        names = []
        for at, dirs, files in os.walk(folder):
            for name in files:
                full = os.path.join(at, name)
                if os.path.isfile(full):
                    names.append(os.path.relpath(full, folder).replace(os.sep, "/"))
        # Part by part, byte by byte: "a/b" comes before "a-c", as paths sort in the game.
        names.sort(key=lambda n: [part.encode("utf-8") for part in n.split("/")])
        h = FNV_OFFSET
        for name in names:
            h = fnv1a(h, name.encode("utf-8") + b"\0")
            with open(os.path.join(folder, name), "rb") as f:
                h = fnv1a(h, f.read())
        identity[top] = f"{h:016x}"
    return identity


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
    parser.add_argument("--output")
    parser.add_argument("--zopfli", help="the zopfli program, to compress with")
    parser.add_argument("--identity", action="store_true",
                        help="pack each folder's content identity beside it")
    parser.add_argument("--print-identity", metavar="DIR")
    parser.add_argument("specs", nargs="*", metavar="SOURCE@PATH")
    args = parser.parse_args()
    if args.print_identity is not None:
        if not os.path.isdir(args.print_identity):
            raise SystemExit(f"pack_assets: \"{args.print_identity}\" is not a folder")
        print(json.dumps(content_identity(args.print_identity), sort_keys=True))
        return
    if not args.output or not args.specs:
        parser.error("--output and at least one SOURCE@PATH are needed")

    files = list(entries(args.specs))
    index = []
    contents = []
    if args.identity:
        for spec in args.specs:
            source, _, mount = spec.rpartition("@")
            if os.path.isdir(source):
                data = json.dumps(content_identity(source), sort_keys=True).encode("utf-8")
                path = mount.rstrip("/") + ".identity.json"
                if any(path == p for p, _ in files):
                    raise SystemExit(f"pack_assets: {path} is both a packed file and an identity")
                index.append([path, len(data)])
                contents.append(data)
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
