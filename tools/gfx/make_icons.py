#!/usr/bin/python3
"""Draws the application icon: PNG files of several sizes and one SVG.

make_icons.py --out DIR [--sizes 16,24,...] [--maskable 512,...]

Writes DIR/tessarine-<size>.png for each size and DIR/tessarine.svg. Both
come from one list of shapes on a 256-unit square, so the pictures agree: a
3 x 3 corner of a board with plates, a cleared cell, an arrow tile, the goal
star and the marker. No file carries a date, so the same sources give the
same bytes. A maskable icon (DIR/tessarine-maskable-<size>.png, for a home
screen that cuts icons to its own shape) fills the whole square with the
backdrop and keeps the board inside the middle circle of 80% of the side.
"""
import argparse
import math
import os

from PIL import Image, ImageDraw

UNITS = 256          # the drawing's side, in units
SUPERSAMPLE = 4      # PNG pixels drawn per output pixel before the resize
SIZES = (16, 24, 32, 48, 64, 128, 256)

CELL = 56            # units
GAP = 10             # units
ORIGIN = (UNITS - 3 * CELL - 2 * GAP) // 2


def cell_box(col, row, inset=0):
    x = ORIGIN + col * (CELL + GAP) + inset
    y = ORIGIN + row * (CELL + GAP) + inset
    return (x, y, x + CELL - 2 * inset, y + CELL - 2 * inset)


def arrow(col, row):
    """A right-pointing arrow inside the cell."""
    x0, y0, x1, y1 = cell_box(col, row)
    cx, cy, half = (x0 + x1) / 2, (y0 + y1) / 2, CELL * 0.32
    shaft, head, neck = CELL * 0.09, CELL * 0.22, half * 0.1
    pts = [(-half, -shaft), (neck, -shaft), (neck, -head), (half, 0), (neck, head),
           (neck, shaft), (-half, shaft)]
    return [(cx + px, cy + py) for px, py in pts]


def star(col, row):
    x0, y0, x1, y1 = cell_box(col, row)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2 + 1
    r_out, r_in = CELL * 0.36, CELL * 0.15
    pts = []
    for i in range(10):
        a = i * math.pi / 5 - math.pi / 2
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# The icon as shapes drawn in order: (kind, geometry, colour).
# rrect: (x0, y0, x1, y1, radius); poly: points; circle: (cx, cy, r).
def shapes():
    plate, plate_top, cleared, teal = '#e0a43c', '#f4c766', '#2a3160', '#2bb3a6'
    out = [('rrect', (8, 8, 248, 248, 48), '#161b3a'),
           ('rrect', (14, 14, 242, 242, 42), '#1f2750')]
    layout = ('plate', 'plate', 'arrow',
              'cleared', 'marker', 'plate',
              'goal', 'cleared', 'plate')
    for i, kind in enumerate(layout):
        col, row = i % 3, i // 3
        x0, y0, x1, y1 = cell_box(col, row)
        if kind == 'cleared':
            out.append(('rrect', (x0, y0, x1, y1, 10), cleared))
            continue
        base = teal if kind == 'arrow' else '#7b4fc4' if kind == 'goal' else plate
        top = '#6fe0d4' if kind == 'arrow' else '#a886e6' if kind == 'goal' else plate_top
        out.append(('rrect', (x0, y0, x1, y1, 10), base))
        out.append(('rrect', (x0 + 5, y0 + 4, x1 - 5, y0 + 14, 5), top))
        if kind == 'arrow':
            out.append(('poly', arrow(col, row), '#fffdf4'))
        elif kind == 'goal':
            out.append(('poly', star(col, row), '#ffe15a'))
        elif kind == 'marker':
            cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
            out.append(('circle', (cx, cy + 2, CELL * 0.33), '#3a1a10'))
            out.append(('circle', (cx, cy, CELL * 0.31), '#ff5f8a'))
            out.append(('circle', (cx - 6, cy - 7, CELL * 0.1), '#ffd2de'))
    return out


# The maskable icon's board: its corners on a circle of 40% of the side.
BOARD_HALF = 3 * CELL / 2 + GAP
MASKABLE_SCALE = 0.4 * UNITS / (BOARD_HALF * math.sqrt(2))


def draw_png(size, maskable=False):
    side = size * SUPERSAMPLE
    items = shapes()
    if maskable:
        # The backdrop fills the square; the board shrinks about the middle.
        backdrop = items[1][2]
        items = items[2:]
        img = Image.new('RGBA', (side, side), backdrop)
        k = side / UNITS * MASKABLE_SCALE
        shift = side / 2 - UNITS / 2 * k
    else:
        img = Image.new('RGBA', (side, side), (0, 0, 0, 0))
        k = side / UNITS
        shift = 0
    d = ImageDraw.Draw(img)

    def at(x, y):
        return (x * k + shift, y * k + shift)

    for kind, g, colour in items:
        if kind == 'rrect':
            x0, y0, x1, y1, r = g
            (a, b), (c, e) = at(x0, y0), at(x1, y1)
            d.rounded_rectangle((a, b, c - 1, e - 1), radius=r * k, fill=colour)
        elif kind == 'poly':
            d.polygon([at(x, y) for x, y in g], fill=colour)
        else:
            cx, cy, r = g
            x, y = at(cx, cy)
            d.ellipse((x - r * k, y - r * k, x + r * k, y + r * k), fill=colour)
    return img.resize((size, size), Image.LANCZOS)


def svg_text():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
             'viewBox="0 0 %d %d">' % (UNITS, UNITS, UNITS, UNITS),
             '  <title>Tessarine</title>']
    for kind, g, colour in shapes():
        if kind == 'rrect':
            x0, y0, x1, y1, r = g
            lines.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
                         % (x0, y0, x1 - x0, y1 - y0, r, colour))
        elif kind == 'poly':
            pts = ' '.join('%.2f,%.2f' % p for p in g)
            lines.append('  <polygon points="%s" fill="%s"/>' % (pts, colour))
        else:
            cx, cy, r = g
            lines.append('  <circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>'
                         % (cx, cy, r, colour))
    lines.append('</svg>')
    return '\n'.join(lines) + '\n'


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', required=True)
    ap.add_argument('--sizes', default=','.join(str(s) for s in SIZES))
    ap.add_argument('--maskable', default='', help='sizes of maskable icons')
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for size in (int(s) for s in args.sizes.split(',')):
        draw_png(size).save(os.path.join(args.out, 'tessarine-%d.png' % size), optimize=True)
    for size in (int(s) for s in args.maskable.split(',') if s):
        draw_png(size, True).save(os.path.join(args.out, 'tessarine-maskable-%d.png' % size),
                                  optimize=True)
    with open(os.path.join(args.out, 'tessarine.svg'), 'w', newline='\n') as f:
        f.write(svg_text())


if __name__ == '__main__':
    main()
