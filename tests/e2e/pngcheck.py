#!/usr/bin/env python3
"""Checks a screenshot: not blank, and a given colour covers at least N pixels.

usage: pngcheck.py FILE RRGGBB MIN_PIXELS [TOLERANCE]
Reads 8-bit RGB/RGBA PNGs with the standard library only (zlib)."""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"{path}: want 8-bit RGB or RGBA, not interlaced (got {header})")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def main():
    path, hex_colour, minimum = sys.argv[1], sys.argv[2], int(sys.argv[3])
    tolerance = int(sys.argv[4]) if len(sys.argv) > 4 else 8
    want = tuple(int(hex_colour[k:k + 2], 16) for k in (0, 2, 4))
    width, height, bpp, rows = read_png(path)
    colours, matches = set(), 0
    for line in rows:
        for x in range(0, width * bpp, bpp):
            px = (line[x], line[x + 1], line[x + 2])
            if len(colours) < 64:
                colours.add(px)
            if all(abs(px[k] - want[k]) <= tolerance for k in range(3)):
                matches += 1
    print(f"{path}: {width}x{height}, {len(colours)}+ colours, {matches} pixels of #{hex_colour}")
    if len(colours) < 16:
        raise SystemExit(f"{path}: looks blank ({len(colours)} colours)")
    if matches < minimum:
        raise SystemExit(f"{path}: only {matches} pixels of #{hex_colour}, want {minimum}")


if __name__ == "__main__":
    main()
