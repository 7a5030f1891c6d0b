#!/usr/bin/python3
"""Draws every picture and font of one device profile, or packs them.

make_gfx.py --profile NAME --config config.tll --layout layout.txt --work DIR --out DIR
make_gfx.py --pack TESS_PACK [--runner "EMULATOR ..."] --work DIR --out DIR

The first form draws the pictures and glyph sheets content/assets.txt names
into the work folder (with pictures.txt, their list in the table's order,
which is the pack's) and writes the font metrics files into the out folder.
The second runs the pack builder on that list, writing gfx.pak and gfx.def
into the out folder, and fails when the pack lacks a picture the table names.
Same sources, same bytes: every random draw is seeded and no file carries a
date.
"""
import argparse
import os
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gfxlib import backdrops, glyphs, panel, screens, sprites, tables, texts, tiles  # noqa: E402
from gfxlib import paint as P  # noqa: E402
from gfxlib.profiles import load_profile  # noqa: E402
from gfxlib.themes import THEMES  # noqa: E402

LIST_FILE = 'pictures.txt'   # in the work folder: the drawn pictures in pack order

JPEG_QUALITY = 86
TILE_QUALITY = 92


def make_fonts(p, work, out, assets):
    """Glyph sheets into work/, metrics into out/; returns the fonts by name."""
    faces = [files[0] for kind, _, files in assets if kind == 'font']
    if sorted(faces) != sorted(face.name for face in glyphs.FONTS):
        sys.exit('%s names the fonts %s; tools/gfx draws %s'
                 % (tables.ASSETS_PATH, ', '.join(faces), ', '.join(f.name for f in glyphs.FONTS)))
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


def makers(p, fonts):
    """{picture's name in content/assets.txt: its maker, or a list of makers
    for a list of files}; a maker returns (kind, picture)."""
    s = p.s
    return {
        'loading': lambda: ('jpg', screens.loading(p, fonts)),
        'title': lambda: ('jpg', screens.intro(p, fonts)),
        'marker': lambda: ('bmp', sprites.marker_sheet(s)),
        'particle': lambda: ('bmp', sprites.particle_sheet(s)),
        'panel': lambda: ('jpg', panel.gra(p, fonts)),
        'question': lambda: ('jpg', screens.areyou(p, fonts)),
        'lost': lambda: ('jpg', screens.bad(p, fonts)),
        'level_intro': lambda: ('jpg', screens.level(p, fonts)),
        'tiles': [lambda t=t: ('tiles', tiles.sheet(t, s)) for t in THEMES],
        'backdrops': [lambda t=t: ('jpg', backdrops.backdrop(t, s)) for t in THEMES],
        'end': lambda: ('jpg', screens.end1(p, fonts)),
        'end_border': lambda: ('jpg', screens.end2(p, fonts)),
        'end_well_done': lambda: ('jpg', screens.end3(p, fonts)),
        'end_thanks': lambda: ('jpg', screens.end4(p, fonts)),
    }


def pictures(p, fonts, assets):
    """(file name, maker) for every picture of the table, in its order. A
    picture the tools cannot draw, or a list of another length than the tools
    draw, stops the build."""
    made, out = makers(p, fonts), []
    for kind, name, files in assets:
        if kind != 'picture':
            continue
        if name not in made:
            sys.exit('%s names the picture %s (%s), which tools/gfx does not draw'
                     % (tables.ASSETS_PATH, name, ' '.join(files)))
        maker = made[name]
        row = maker if isinstance(maker, list) else [maker]
        if len(row) != len(files):
            sys.exit('%s names %d files for %s; tools/gfx draws %d'
                     % (tables.ASSETS_PATH, len(files), name, len(row)))
        out += zip(files, row)
    return out


def draw(args):
    """Draws all pictures and fonts of the profile."""
    p = load_profile(args.profile, args.config, args.layout)
    os.makedirs(args.work, exist_ok=True)
    os.makedirs(args.out, exist_ok=True)
    assets = tables.read_assets()
    fonts = make_fonts(p, args.work, args.out, assets)
    names = tables.asset_files(assets, 'font')
    for name, maker in pictures(p, fonts, assets):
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
    check_pack(os.path.join(args.out, 'gfx.def'))


def check_pack(def_path):
    """Fails when the pack's directory lacks a picture or glyph sheet of
    content/assets.txt: the game would be given another picture for it."""
    with open(def_path) as f:
        packed = {line.split()[0] for line in f if line.split()}
    missing = [n for n in tables.asset_files(tables.read_assets(), 'font', 'picture')
               if n not in packed]
    if missing:
        os.remove(def_path)
        sys.exit('%s lacks %s, which the game loads (%s)'
                 % (def_path, ', '.join(missing), tables.ASSETS_PATH))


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
