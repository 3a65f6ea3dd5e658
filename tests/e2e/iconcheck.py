#!/usr/bin/env python3
"""Checks installed icons: each PNG is square at its folder's size, drawn in whole source pixels
(every block of scale x scale pixels one colour, the same picture at every size as the smallest),
with several colours and transparent corners.

usage: iconcheck.py ICON_NAME HICOLOR_DIR   (HICOLOR_DIR/NxN/apps/ICON_NAME.png)"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngcheck import read_png  # noqa: E402


def pixels(path):
    width, height, bpp, rows = read_png(path)
    if bpp != 4:
        raise SystemExit(f"{path}: no alpha channel")
    return width, height, [[tuple(r[x:x + 4]) for x in range(0, width * 4, 4)] for r in rows]


def main():
    name, root = sys.argv[1], sys.argv[2]
    icons = {}
    for folder in os.listdir(root):
        size = int(folder.split("x")[0])
        path = os.path.join(root, folder, "apps", name + ".png")
        width, height, grid = pixels(path)
        if folder != f"{size}x{size}" or (width, height) != (size, size):
            raise SystemExit(f"{path}: {width}x{height} in {folder}")
        icons[size] = (path, grid)
    if len(icons) < 5:
        raise SystemExit(f"icons at {sorted(icons)} only, want 5 sizes or more")
    base = min(icons)
    _, art = icons[base]
    if len({px for row in art for px in row}) < 6:
        raise SystemExit(f"{icons[base][0]}: fewer than 6 colours, not a picture")
    for y, x in ((0, 0), (0, base - 1), (base - 1, 0), (base - 1, base - 1)):
        if art[y][x][3] != 0:
            raise SystemExit(f"{icons[base][0]}: corner {x},{y} is not transparent")
    for size, (path, grid) in sorted(icons.items()):
        if size % base:
            raise SystemExit(f"{path}: {size} is not a multiple of {base}")
        scale = size // base
        for y in range(size):
            for x in range(size):
                if grid[y][x] != art[y // scale][x // scale]:
                    raise SystemExit(f"{path}: pixel {x},{y} is not the art's at scale {scale}")
    print(f"icons: {sorted(icons)} pixels, drawn from the {base}x{base} art")


if __name__ == "__main__":
    main()
