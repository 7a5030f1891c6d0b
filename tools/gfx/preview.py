#!/usr/bin/python3
"""Mock-ups of the game's scenes from a generated picture set, composed with
the game's layout rules, for looking at the pictures before (or beside) real
screenshots.

preview.py --profile NAME --config config.tll --work DIR --out DIR --to DIR

--work holds the pictures, --out the metrics files; one PNG per scene goes to
--to.
"""
import argparse
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gfxlib import glyphs, texts  # noqa: E402
from gfxlib import paint as P  # noqa: E402
from gfxlib.profiles import load_profile  # noqa: E402

# A board in the spirit of a mid-game level (cell codes, 0 = gone).
BOARD = [
    [0, 0, 2, 1, 1, 3, 0, 0, 0, 0],
    [0, 14, 1, 10, 2, 1, 16, 0, 0, 0],
    [0, 1, 0, 0, 11, 4, 1, 2, 0, 0],
    [0, 2, 3, 1, 1, 0, 5, 1, 17, 0],
    [0, 0, 1, 9, 12, 1, 2, 0, 1, 0],
    [0, 18, 2, 1, 0, 13, 1, 6, 1, 0],
    [0, 1, 7, 0, 1, 1, 8, 19, 2, 0],
    [0, 0, 1, 20, 2, 1, 3, 1, 21, 0],
    [0, 0, 0, 1, 1, 2, 1, 15, 0, 0],
    [0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
]


def load_font(work, out, name, s, face):
    sheet = Image.open(os.path.join(work, name + '.bmp'))
    with open(os.path.join(out, name + '.txt')) as f:
        text = f.read()
    n = int(text[13:].split('\n', 1)[0])
    pos = text.index('\n', 13) + 18
    chars = [text[pos + 2 * i] for i in range(n)]
    rest = text[pos + 2 * n + 19:]
    lines = rest.split('\n')
    nums = ' '.join(lines[2:]).split()
    rects = [tuple(int(v) for v in nums[4 * i:4 * i + 4]) for i in range(n)]
    return glyphs.BitmapFont(face, s, sheet, [(c, r, r[2] + 1) for c, r in zip(chars, rects)])


class Sprite:
    def __init__(self, path, key=False):
        img = Image.open(path)
        self.opaque = None
        if key and img.mode == 'P':
            idx = np.asarray(img)
            self.opaque = (idx != idx[0, 0]).astype(np.float32)
        self.rgb = np.asarray(img.convert('RGB'), np.float32) / 255.0

    def blit(self, c, x, y, sx=0, sy=0, w=None, h=None):
        h = self.rgb.shape[0] - sy if h is None else h
        w = self.rgb.shape[1] - sx if w is None else w
        H, W = c.shape[:2]
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(W, x + w), min(H, y + h)
        if x1 <= x0 or y1 <= y0:
            return
        src = np.s_[sy + y0 - y:sy + y1 - y, sx + x0 - x:sx + x1 - x]
        if self.opaque is None:
            c[y0:y1, x0:x1] = self.rgb[src]
        else:
            m = self.opaque[src][..., None]
            c[y0:y1, x0:x1] = c[y0:y1, x0:x1] * (1 - m) + self.rgb[src] * m

    def frame(self, c, x, y, n, fw, fh):
        cols = self.rgb.shape[1] // fw
        self.blit(c, x, y, (n % cols) * fw, (n // cols) * fh, fw, fh)


def main():
    ap = argparse.ArgumentParser()
    for a in ('--profile', '--config', '--work', '--out', '--to'):
        ap.add_argument(a, required=True)
    ap.add_argument('--group', type=int, default=0, help='only this group (1..8) in play')
    args = ap.parse_args()
    p = load_profile(args.profile, args.config)
    s, W, H = p.s, p.w, p.h
    fonts = {face.name: load_font(args.work, args.out, face.name, s, face) for face in glyphs.FONTS}
    v12, v10, v7, b80 = (fonts[n] for n in ('verdana12', 'verdana10', 'verdana7', 'bravo80'))
    pic = {n: Sprite(os.path.join(args.work, n), n.endswith('.bmp'))
           for n in os.listdir(args.work) if n.endswith(('.jpg', '.bmp'))}
    os.makedirs(args.to, exist_ok=True)

    def save(c, name):
        Image.fromarray(P.to_u8(c)).save(os.path.join(args.to, '%s_%s.png' % (p.name, name)))

    tall_or_wide = p.tall or p.wide
    # main menu
    c = P.canvas(W, H)
    pic['intro.jpg'].blit(c, 0, 0)
    x = (80 if tall_or_wide else 40) * s
    for i, t in enumerate(texts.MENU):
        v12.draw(c, t, x, (20 + 30 * i) * s, 1 if i == 1 else 0)
    save(c, 'menu')
    # new game question
    c = P.canvas(W, H)
    pic['intro.jpg'].blit(c, 0, 0)
    for i, t in enumerate(texts.NEW_GAME_QUESTION):
        v12.draw(c, t, 0, (30 + 22 * i) * s, 0, 1)
    ax = 72
    ax = 155 if p.tall else ax
    ax = 190 if H == 272 else ax
    ax = 114 if W == 320 else ax
    v12.draw(c, 'YES', ax * s, 96 * s, 1)
    v12.draw(c, 'NO', (ax + 64) * s, 96 * s, 0)
    save(c, 'newgame')
    # help pages
    left = (80 if tall_or_wide else 30) * s
    right = (310 if p.tall else 400 if p.wide else 180) * s
    for k, page in ((1, texts.PAGE1), (2, texts.PAGE2), (3, texts.KEY_HELP[p.controls])):
        c = P.canvas(W, H)
        pic['intro.jpg'].blit(c, 0, 0)
        if k < 3:
            y = (40 if p.tall else 4) * s
            for line, al in v7.wrap(page, 3, left, right, W):
                v7.draw(c, line, left, y, 0, al, left, right)
                y += 12 * s
        else:
            y = (40 if tall_or_wide else 4) * s
            for line, al in v7.wrap(page, 0, left, 0, W):
                v7.draw(c, line, left, y, 0, al)
                y += 12 * s
        v7.draw(c, texts.PAGE_BOTTOM[0], 0, 180 * s, 0, 1)
        v7.draw(c, texts.PAGE_BOTTOM[1], 0, 192 * s, 0, 1)
        save(c, 'help%d' % k)
    # options
    c = P.canvas(W, H)
    pic['intro.jpg'].blit(c, 0, 0)
    lx = (80 if tall_or_wide else 36) * s
    labels = ['Music Vol:', 'Sfx Vol:', 'FullScreen:' if p.tall else 'Fade effects']
    v10.draw(c, 'YES', (168 if p.tall else 180 if p.wide else 130) * s, 70 * s, 0)
    for i, t in enumerate(labels):
        v10.draw(c, t, lx, (30 + 20 * i) * s, 1 if i == 0 else 0)
    for i, val in enumerate(('6', '8')):
        st = 1 if i == 0 else 0
        v10.draw(c, '<', lx + 72 * s, (30 + 20 * i) * s, st)
        v10.draw(c, val, lx + 94 * s, (30 + 20 * i) * s, st)
        v10.draw(c, '>', lx + 112 * s, (30 + 20 * i) * s, st)
    v12.draw(c, 'Exit', lx, 170 * s, 0)
    save(c, 'options')
    # credits
    c = P.canvas(W, H)
    pic['intro.jpg'].blit(c, 0, 0)
    for i, t in enumerate(texts.CREDITS):
        v12.draw(c, t, (80 if tall_or_wide else 36) * s, (20 + 22 * i) * s)
    save(c, 'credits')
    # level intro
    c = P.canvas(W, H)
    pic['level.jpg'].blit(c, 0, 0)
    b80.draw(c, '37', 0, 120 * s, 0, 1)
    save(c, 'level')
    # play, one per group
    groups = [args.group] if args.group else range(1, 9)
    x0, y0 = (60, 60) if p.tall else (0, 0)
    cell = 24 * s
    for g in groups:
        c = P.canvas(W, H)
        sheet = pic['klocki.jpg' if g == 1 else 'klocki%d.jpg' % g]
        bd = pic['%d.jpg' % g]
        if p.tall or p.wide:
            pic['gra.jpg'].blit(c, 0, 0)
            bd.blit(c, x0, y0)
        elif W == 320 and H == 240:
            pic['gra.jpg'].blit(c, 240 * s, 0, 240 * s, 0, 80 * s, 240 * s)
            bd.blit(c, 0, 0)
        elif H == 320 * s:
            pic['gra.jpg'].blit(c, 0, 240 * s, 0, 240 * s, 240 * s, 80 * s)
            bd.blit(c, 0, 0)
        else:
            bd.blit(c, 0, 0)
        for bx in range(10):
            for by in range(10):
                code = BOARD[by][bx]
                if code:
                    sheet.frame(c, x0 + bx * cell, y0 + by * cell, code - 1, cell, cell)
        pic['ja.bmp'].frame(c, x0 + 4 * cell, y0 + 3 * cell, 12, cell, cell)
        for k in range(6):
            pic['particle.bmp'].frame(c, x0 + (5 + k % 3) * cell // 1 + k * 3 * s,
                                      y0 + 4 * cell + k * 4 * s, k, 5 * s, 5 * s)
        sw = p.sound_switch()
        if sw:
            if sw[0] == 'left':
                v10.draw(c, 'Sound On', sw[1], sw[2], 0)
            else:
                v10.draw(c, 'Sound On', 0, sw[1], 1 if H == 240 * s else 0, 2)
        if p.controls == 1:
            v7.draw(c, '_', 0, s, 1, 2, 0, 228 * s)
            v7.draw(c, 'X', 0, s, 1, 2)
        save(c, 'play%d' % g)
    # in-game question
    c = P.canvas(W, H)
    pic['areyou.jpg'].blit(c, 0, 0)
    for i, t in enumerate(['Restart level', 'ARE YOU SURE???', ' ', '/', ' ']):
        v12.draw(c, t, 0, (80 + 22 * i) * s, 0, 1)
    v12.draw(c, 'YES', ax * s, 146 * s, 1)
    v12.draw(c, 'NO', (ax + 64) * s, 146 * s, 0)
    save(c, 'question')
    # lost, and the end
    c = P.canvas(W, H)
    pic['bad.jpg'].blit(c, 0, 0)
    save(c, 'bad')
    for k in (3, 4):
        c = P.canvas(W, H)
        pic['end1.jpg'].blit(c, 0, 0)
        pic['end2.jpg'].blit(c, 0, 0)
        pic['end2.jpg'].blit(c, p.end_border_x, 0)
        save(c, 'end_borders')
        pic['end%d.jpg' % k].blit(c, 0, 0)
        save(c, 'end%d' % k)
    c = P.canvas(W, H)
    pic['loading.jpg'].blit(c, 0, 0)
    save(c, 'loading')


if __name__ == '__main__':
    main()
