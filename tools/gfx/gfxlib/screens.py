# The full-screen pictures: loading.jpg, intro.jpg (the title picture the
# menus, pages, options and credits are drawn over), level.jpg (room for the
# level number, at the height common.txt gives it), bad.jpg, areyou.jpg and the end pictures
# end1.jpg .. end4.jpg (end2 is the border strip drawn at both edges).
import numpy as np

from . import art
from . import paint as P
from . import sprites
from . import tables

COMMON = tables.read_common()

# Decorative tiles: (group index, cell code).
EMBLEM = ((0, 3), (3, 17), (7, 15), (1, 10), (6, 7), (4, 19), (2, 14), (5, 13))


def title_layout(p):
    """Where the title goes, the zone kept calm for the game's texts, and the
    floating tiles [(cx, cy, size, angle, depth)], all in pixels."""
    s, W, H = p.s, p.w, p.h
    if p.strip_right:
        return dict(title=(253, 27, 19), zone=(22, 0, 194, 206),
                    tiles=[(232, 86, 32, -8, 0), (276, 96, 30, 10, 0), (240, 134, 30, 6, 0),
                           (284, 146, 28, -12, 0), (262, 190, 20, 14, 0.6),
                           (212, 178, 16, -20, 0.8), (302, 210, 16, 8, 0.8)])
    if p.strip_bottom:
        return dict(title=(W / 2, 246 * s, 30 * s), zone=(20 * s, 0, W - 20 * s, 206 * s),
                    tiles=[(44 * s, 290 * s, 24 * s, -10, 0), (82 * s, 294 * s, 24 * s, 6, 0),
                           (120 * s, 290 * s, 26 * s, 0, 0), (158 * s, 294 * s, 24 * s, -6, 0),
                           (196 * s, 290 * s, 24 * s, 10, 0)])
    if p.wide:
        return dict(title=(W / 2, 238, 36), zone=(70, 0, 410, 206),
                    tiles=[(38, 52, 34, -10, 0), (30, 122, 26, 12, 0.4), (46, 180, 22, -4, 0.7),
                           (444, 44, 30, 8, 0), (436, 110, 34, -6, 0), (450, 174, 24, 14, 0.5),
                           (74, 244, 20, 18, 0.8), (408, 246, 20, -16, 0.8)])
    if p.tall:
        return dict(title=(W / 2, 505, 88), zone=(140, 20, 650, 420),
                    tiles=[(72, 110, 76, -10, 0), (64, 250, 60, 12, 0.4), (84, 380, 50, -4, 0.7),
                           (726, 96, 70, 8, 0), (716, 240, 80, -6, 0), (734, 380, 52, 14, 0.5),
                           (96, 540, 44, 18, 0.8), (704, 546, 44, -16, 0.8)])
    return dict(title=(W / 2, 440 * s // 2, 50 * s // 2), zone=(48 * s // 2, 0, 372 * s // 2,
                                                                  410 * s // 2),
                tiles=[(t[0] * s // 2, t[1] * s // 2, t[2] * s // 2, t[3], t[4]) for t in
                       [(424, 60, 60, 8, 0), (418, 170, 64, -6, 0), (430, 280, 50, 14, 0.4),
                        (44, 430, 40, 18, 0.7), (436, 430, 40, -16, 0.7)]])


def title_art(p, seed=11):
    """The title picture without any text of the game."""
    W, H, s = p.w, p.h, p.s
    lay = title_layout(p)
    c = art.night(W, H, s, seed)
    for i, (cx, cy, size, angle, depth) in sorted(enumerate(lay['tiles']),
                                                  key=lambda t: -t[1][4]):
        g, code = EMBLEM[i % len(EMBLEM)]
        art.place_tile(c, art.tile_frame(g, code, s), cx, cy, size, angle, depth, s)
    art.darken_zone(c, lay['zone'], s, 0.35)
    tx, ty, px = lay['title']
    art.lettering(c, 'Tessarine', px, tx, ty)
    art.sparkles(c, s, seed + 5, 18, lambda x, y: abs(y - ty) < px * 0.8
                 and abs(x - tx) < px * 3)
    return c


def loading(p, fonts):
    c = title_art(p)
    f = fonts['verdana12']
    lay = title_layout(p)
    x0, y0, x1, y1 = lay['zone']
    f.draw(c, 'Loading...', 0, (y0 + y1) // 2 - f.line // 2, 0, 1, x0, x1)
    return c


def intro(p, fonts):
    return title_art(p)


def level(p, fonts):
    """The level intro; the game centres the number across the screen at
    the level number's y of common.txt, in font_bravo80."""
    W, H, s = p.w, p.h, p.s
    c = art.night(W, H, s, 21, '#12305a', '#201650', '#080414')
    x, y = P.coords(W, H)
    num_h = fonts['bravo80'].glyph0[3]
    num_y = COMMON['level_number_y'] * s
    cy = num_y + num_h / 2
    ang = np.arctan2(y - cy, x - W / 2)
    rays = (np.sin(ang * 12) * 0.5 + 0.5) ** 3
    fall = np.clip(1 - np.hypot(x - W / 2, y - cy) / (0.75 * max(W, H)), 0, 1)
    P.add_light(c, P.rgb('#ffd890'), rays * fall ** 2, 0.25)
    box = (W / 2 - 62 * s, num_y - 10 * s, W / 2 + 62 * s, num_y + num_h + 8 * s)
    art.panel(c, box, 10 * s, s, opacity=0.55)
    art.lettering(c, 'LEVEL', 17 * s, W / 2, num_y - 26 * s, font='DejaVuSans-Bold.ttf',
                  glow_strength=0.3, spacing=3 * s,
                  stops=[(0, P.rgb('#ffffff')), (1, P.rgb('#b8d4ff'))])
    art.sparkles(c, s, 23, 40, lambda px, py: py < num_y + num_h + 30 * s)
    return c


def bad(p, fonts):
    """The level is lost: no step is possible."""
    W, H, s = p.w, p.h, p.s
    c = art.night(W, H, s, 31, '#3a1030', '#2a0a28', '#0a0410')
    cx = W / 2
    size = min(W, H)
    big = sprites.marker_frame(max(1, int(round(3 * size / 240))) , 'down', 0)[0]
    m = sprites.marker_frame(max(1, int(round(3 * size / 240))), 'down', 0)[1]
    fh = big.shape[0]
    top = int(H * 0.14)
    left = int(cx - fh / 2)
    layer = np.zeros((H, W), np.float32)
    col = np.zeros((H, W, 3), np.float32)
    layer[top:top + fh, left:left + fh] = m
    col[top:top + fh, left:left + fh] = big
    P.shadow(c, layer, 0, fh / 20, fh / 16, 0.6)
    P.paint(c, col, layer)
    art.lettering(c, 'Stuck!', 30 * size / 240, cx, top + fh + 20 * size / 240,
                  font='DejaVuSans-Bold.ttf',
                  stops=[(0, P.rgb('#ffe0e0')), (1, P.rgb('#ff6a5a'))], glow='#ff4040')
    f = fonts['verdana10']
    y = int(top + fh + 40 * size / 240)
    for line in ('No step is possible.', 'Press any key to try again.'):
        f.draw(c, line, 0, y, 0, 1)
        y += f.line
    return c


def areyou(p, fonts):
    """The in-game question's background: a panel around the question and
    the answers, which the game writes centred at their rows of common.txt,
    a question mark above it and a line over the answers."""
    W, H, s = p.w, p.h, p.s
    qy, ay = COMMON['question_y'], COMMON['answers_y']   # pixels at scale 1
    c = art.night(W, H, s, 41, '#10283a', '#14183a', '#06060e')
    art.sparkles(c, s, 42, 30)
    f = fonts['verdana12']
    box = (W / 2 - 96 * s, (qy - 12) * s, W / 2 + 96 * s, (ay + 28) * s)
    art.panel(c, box, 10 * s, s, opacity=0.7)
    q = P.mask_ellipse(W, H, (W / 2 - 15 * s, (qy - 46) * s, W / 2 + 15 * s, (qy - 16) * s))
    P.shadow(c, q, 0, 2 * s, 3 * s, 0.5)
    P.paint(c, P.rgb('#e8c060'), q)
    P.lit(c, q, 2 * s, 0.3)
    mark = P.mask_text(W, H, '?', 'DejaVuSans-Bold.ttf', 22 * s, W / 2, (qy - 31) * s, 'mm')
    P.paint(c, P.rgb('#3a1a06'), mark)
    sep = P.mask_rrect(W, H, (W / 2 - 80 * s, (ay - 10) * s, W / 2 + 80 * s, (ay - 9) * s), 0)
    P.paint(c, P.rgb('#e8c060'), sep, 0.35)
    return c


def fireworks(c, s, seed, count):
    H, W = c.shape[:2]
    rng = np.random.default_rng(seed)
    for _ in range(count):
        cx, cy = rng.random() * W, (0.08 + rng.random() * 0.45) * H
        r = (18 + rng.random() * 26) * s * min(W, H) / (240 * s)
        col = P.rgb(['#ffd060', '#ff6080', '#60d0ff', '#a0ff80', '#ffffff'][rng.integers(5)])
        layer = np.zeros((H, W), np.float32)
        for a in np.linspace(0, 2 * np.pi, 28, endpoint=False) + rng.random():
            for t in np.linspace(0.25, 1, 9):
                x, y = int(cx + np.cos(a) * r * t), int(cy + np.sin(a) * r * t + t * t * 4 * s)
                if 0 <= x < W and 0 <= y < H:
                    layer[y, x] += t
        P.add_light(c, col, np.clip(P.blur(layer, s) * 4 + layer * 1.5, 0, 1), 1.2)
    return c


def end1(p, fonts):
    """The last level is done: the marker on the goal under fireworks."""
    W, H, s = p.w, p.h, p.s
    c = art.night(W, H, s, 51, '#0a1040', '#1a1040', '#06040c')
    fireworks(c, s, 52, 7)
    cx = 120 * s if p.wide else W / 2
    size = 240 * s if p.wide else min(W, H)
    k = max(1, int(round(2.6 * size / 240)))
    tile = art.tile_frame(7, 15, k)
    base_y = int(H * 0.62)
    art.place_tile(c, tile, cx, base_y + 12 * k, tile.shape[0], 0, 0, k)
    f, m = sprites.marker_frame(k, 'down', 2)
    fh = f.shape[0]
    layer = np.zeros((H, W), np.float32)
    col = np.zeros((H, W, 3), np.float32)
    top, left = base_y - fh + 6 * k, int(cx - fh / 2)
    layer[top:top + fh, left:left + fh] = m
    col[top:top + fh, left:left + fh] = f
    P.paint(c, col, layer)
    art.sparkles(c, s, 53, 40)
    return c


def end2(p, fonts):
    """The border strip the end scene draws at the left and right edges."""
    W, H, s = p.end_border_w, p.h, p.s
    x, y = P.coords(W, H)
    c = P.vgradient(W, H, [(0, P.rgb('#6a4a10')), (0.5, P.rgb('#b08a30')), (1, P.rgb('#5a3a08'))])
    bar = np.abs(x - W / 2) / (W / 2)
    P.shade(c, 1.25 - 0.6 * bar ** 2)
    period = 24 * s
    phase = (y % period) - period / 2
    gem = np.clip(1 - np.hypot((x - W / 2) / (W * 0.32), phase / (W * 0.4)), 0, 1)
    gem_col = np.where(((y // period) % 2 == 0)[..., None], P.rgb('#3fd8ff'), P.rgb('#ff5fd2'))
    P.paint(c, gem_col * (0.5 + 0.8 * gem[..., None]), (gem > 0.05).astype(np.float32) *
            np.clip(gem * 4, 0, 1))
    P.paint(c, P.rgb('#2a1606'), (np.abs(x - 0.5) < 0.6) | (np.abs(x - W + 0.5) < 0.6))
    return c


def _end_message(p, fonts, lines, seed):
    c = end1(p, fonts)
    strip = end2(p, fonts)
    bw = strip.shape[1]
    for x in (0, p.end_border_x):
        c[:, x:x + bw] = strip[:, :min(bw, p.w - x)]
    W, H, s = p.w, p.h, p.s
    if p.wide:
        x0, x1 = 240, W
    else:
        x0, x1 = bw, p.end_border_x
    cx = (x0 + x1) / 2
    size = min(x1 - x0, H)
    y = H * (0.2 if p.wide else 0.12)
    title, rest = lines[0], lines[1:]
    px = min(28 * size / 240, (x1 - x0) * 1.7 / len(title))
    f = fonts['verdana12']
    art.darken_zone(c, (x0 + 6 * s, y - 4 * s, x1 - 6 * s, y + px * 1.2 + len(rest) * f.line
                        + 4 * s), s, 0.5)
    art.lettering(c, title, px, cx, y + px / 2, font='DejaVuSans-Bold.ttf')
    yy = int(y + px * 1.2)
    for line in rest:
        f.draw(c, line, 0, yy, 0, 1, int(x0), int(x1))
        yy += f.line
    return c


def end3(p, fonts):
    return _end_message(p, fonts, ['Well done!', 'All 80 levels', 'are cleared.'], 61)


def end4(p, fonts):
    return _end_message(p, fonts, ['Thank you', 'for playing', 'Tessarine!'], 62)
