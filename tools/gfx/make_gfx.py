#!/usr/bin/python3
"""Draws every picture and font of one device profile, or packs them.

make_gfx.py --profile NAME --config config.tll --layout layout.txt --work DIR --out DIR
make_gfx.py --pack TESS_PACK [--runner "EMULATOR ..."] --work DIR --out DIR

The first form draws the pictures into the work folder (with pictures.txt,
their list in pack order) and writes the font metrics files into the out
folder. The second runs the pack builder on that list, writing gfx.pak and
gfx.def into the out folder. Same sources, same bytes: every random draw is
seeded and no file carries a date.
"""
import argparse
import os
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gfxlib import backdrops, glyphs, panel, screens, sprites, texts, tiles  # noqa: E402
from gfxlib import paint as P  # noqa: E402
from gfxlib.profiles import load_profile  # noqa: E402
from gfxlib.themes import THEMES  # noqa: E402

LIST_FILE = 'pictures.txt'   # in the work folder: the drawn pictures in pack order

JPEG_QUALITY = 86
TILE_QUALITY = 92


def make_fonts(p, work, out):
    """Glyph sheets into work/, metrics into out/; returns the fonts by name."""
    fonts = {}
    for face in glyphs.FONTS:
        sheet, gl = glyphs.render_font(face, p.s)
        P.save_bmp(sheet, os.path.join(work, face.name + '.bmp'))
        with open(os.path.join(out, face.name + '.txt'), 'w', newline='\n') as f:
            f.write(glyphs.metrics_text(gl))
        fonts[face.name] = glyphs.BitmapFont(face, p.s, sheet, gl)
    check_texts(p, fonts)
    return fonts


def check_texts(p, fonts):
    """Fails the build when a font lacks a character of the game's texts or a
    help page would run into its bottom lines."""
    for name, f in fonts.items():
        missing = [ch for ch in texts.characters(name) if ch not in f.rects]
        if missing:
            sys.exit('%s lacks %r' % (name, ''.join(missing)))
    f, s = fonts['verdana7'], p.s
    left, right, top = p.help_page()
    for page in (texts.PAGE1, texts.PAGE2):
        lines = f.wrap(page, 3, left, right, p.w)
        bottom = top + (len(lines) - 1) * 12 * s + f.line
        if bottom > 180 * s:
            sys.exit('%s: a help page needs %d lines and runs to y %d' % (p.name, len(lines),
                                                                         bottom))


def pictures(p, fonts):
    """(file name, maker) for every picture of the pack, in pack order."""
    s = p.s
    out = [
        ('loading.jpg', lambda: ('jpg', screens.loading(p, fonts))),
        ('intro.jpg', lambda: ('jpg', screens.intro(p, fonts))),
        ('ja.bmp', lambda: ('bmp', sprites.marker_sheet(s))),
        ('particle.bmp', lambda: ('bmp', sprites.particle_sheet(s))),
        ('gra.jpg', lambda: ('jpg', panel.gra(p, fonts))),
        ('areyou.jpg', lambda: ('jpg', screens.areyou(p, fonts))),
        ('bad.jpg', lambda: ('jpg', screens.bad(p, fonts))),
        ('level.jpg', lambda: ('jpg', screens.level(p, fonts))),
    ]
    for t in THEMES:
        name = 'klocki.jpg' if t.group == 1 else 'klocki%d.jpg' % t.group
        out.append((name, lambda t=t: ('tiles', tiles.sheet(t, s))))
    for t in THEMES:
        out.append(('%d.jpg' % t.group, lambda t=t: ('jpg', backdrops.backdrop(t, s))))
    for k, maker in enumerate((screens.end1, screens.end2, screens.end3, screens.end4), 1):
        out.append(('end%d.jpg' % k, lambda m=maker: ('jpg', m(p, fonts))))
    return out


def draw(args):
    """Draws all pictures and fonts of the profile."""
    p = load_profile(args.profile, args.config, args.layout)
    os.makedirs(args.work, exist_ok=True)
    os.makedirs(args.out, exist_ok=True)
    fonts = make_fonts(p, args.work, args.out)
    names = [face.name + '.bmp' for face in glyphs.FONTS]
    for name, maker in pictures(p, fonts):
        path = os.path.join(args.work, name)
        kind, pic = maker()
        if kind == 'bmp':
            P.save_bmp(pic, path)
        else:
            P.save_jpeg(pic, path, TILE_QUALITY if kind == 'tiles' else JPEG_QUALITY,
                        sharp=kind == 'tiles')
        names.append(name)
    with open(os.path.join(args.work, LIST_FILE), 'w') as f:
        f.write('\n'.join(names) + '\n')


def pack(args):
    """Packs the drawn pictures with the pack builder."""
    with open(os.path.join(args.work, LIST_FILE)) as f:
        files = [os.path.join(args.work, n) for n in f.read().split()]
    os.makedirs(args.out, exist_ok=True)
    runner = shlex.split(args.runner) if args.runner else []
    subprocess.run(runner + [args.pack, args.out] + files, check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--profile')
    ap.add_argument('--config')
    ap.add_argument('--layout')
    ap.add_argument('--work', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--pack')
    # Words placed before the pack builder: the emulator of a cross build.
    ap.add_argument('--runner', default='')
    args = ap.parse_args()
    if args.pack:
        pack(args)
    elif args.profile and args.config and args.layout:
        draw(args)
    else:
        ap.error('give --profile, --config and --layout to draw, or --pack to pack')


if __name__ == '__main__':
    main()
