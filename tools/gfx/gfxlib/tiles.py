# Tile sheets klocki.jpg, klocki2.jpg .. klocki8.jpg: 21 frames of 24 x scale
# pixels, 7 to a row; frame = cell code - 1: numbers 1..9, arrows right, up,
# left, down, start, goal, then teleports 16, 17, 18 and their partners 19,
# 20, 21. Symbols keep their shape and colour in every group so the player
# learns them once; plates take the group's material.
import numpy as np

from . import paint as P
from . import tables
from .themes import material

CELL = tables.read_common()['cell']   # a cell's side, pixels at scale 1

COLUMNS = 7
FRAMES = 21
DIRECTIONS = ('right', 'up', 'left', 'down')   # codes 10..13
# Teleport pairs: colour and shape (told apart without colour too).
PORTALS = (('#3fd8ff', 'circle'), ('#ff5fd2', 'diamond'), ('#ffb52e', 'triangle'))


def arrow_points(cx, cy, size, direction):
    """A thick arrow of overall length `size` pointing in `direction`."""
    L, head, shaft = size / 2, size * 0.36, size * 0.15
    neck = L - size * 0.42
    pts = [(-L, -shaft), (neck, -shaft), (neck, -head), (L, 0), (neck, head), (neck, shaft),
           (-L, shaft)]
    rot = {'right': (1, 0), 'left': (-1, 0), 'down': (0, 1), 'up': (0, -1)}[direction]
    cs, sn = rot
    return [(cx + px * cs - py * sn, cy + px * sn + py * cs) for px, py in pts]


def star_points(cx, cy, r_out, r_in, n=5):
    a = np.arange(2 * n) * np.pi / n - np.pi / 2
    r = np.where(np.arange(2 * n) % 2 == 0, r_out, r_in)
    return list(zip(cx + r * np.cos(a), cy + r * np.sin(a)))


def _outlined(c, shape, fill, outline, width, relief=0.0, s=1):
    """A symbol: dark outline grown around the shape, then its fill."""
    ring = np.clip(P.blur(shape, width * 0.6) * 3, 0, 1)
    ring = np.maximum(ring, shape)
    P.paint(c, P.rgb(outline), ring)
    P.paint(c, fill if not isinstance(fill, str) else P.rgb(fill), shape)
    if relief:
        P.lit(c, shape, 1.2 * s, relief)


def _plate(theme, S, s, colour, seed, deep=False):
    """The bevelled plate every tile sits on, over the dark gap colour."""
    c = P.canvas(S, S, P.rgb(theme.gap))
    m = P.mask_rrect(S, S, (s, s, S - s, S - s), 3 * s)
    tex = material(theme.material, S, S, colour, s, seed)
    P.paint(c, tex, m)
    P.lit(c, m, 1.5 * s, 0.45)
    edge = np.clip(m - P.mask_rrect(S, S, (2 * s, 2 * s, S - 2 * s, S - 2 * s), 2 * s), 0, 1)
    P.shade(c, 0.85, edge * (0.5 if not deep else 0.8))
    return c


def number_tile(theme, S, s, n, seed):
    t = (n - 1) / 8.0
    colour = P.mix(P.rgb(theme.plate), P.rgb(theme.plate_deep), t)
    c = _plate(theme, S, s, colour, seed)
    px = 17 * s
    digit = P.mask_text(S, S, str(n), 'DejaVuSans-Bold.ttf', px, S / 2, S / 2 + 0.5 * s, 'mm')
    carve_light = np.roll(np.roll(digit, s, 0), s, 1)
    P.paint(c, np.clip(colour * 1.25, 0, 1), carve_light, 0.8)
    P.paint(c, P.rgb(theme.digit), digit)
    return c


def arrow_tile(theme, S, s, direction, seed):
    accent = P.rgb(theme.accent)
    c = _plate(theme, S, s, accent, seed, deep=True)
    P.add_light(c, (1, 1, 1), P.mask_ellipse(S, S, (4 * s, 3 * s, S - 4 * s, S - 5 * s)), 0.06)
    shape = P.mask_polygon(S, S, arrow_points(S / 2, S / 2, 17 * s, direction))
    _outlined(c, shape, '#fffdf4', '#1a1008', 2 * s, 0.25, s)
    return c


def start_tile(theme, S, s, seed):
    c = _plate(theme, S, s, P.rgb(theme.plate), seed + 1)
    cx = cy = S / 2
    ring = P.mask_ring(S, S, cx, cy, 8.5 * s, 5.2 * s)
    _outlined(c, ring, '#46d85e', '#0b2a10', 2 * s, 0.3, s)
    dot = P.mask_polygon(S, S, [(cx - 2.2 * s, cy - 3 * s), (cx + 3.2 * s, cy),
                                (cx - 2.2 * s, cy + 3 * s)])
    _outlined(c, dot, '#46d85e', '#0b2a10', 1.5 * s, 0.2, s)
    return c


def goal_tile(theme, S, s, seed):
    c = _plate(theme, S, s, P.mix(P.rgb(theme.plate_deep), P.rgb('#3a2a50'), 0.55), seed + 2,
               deep=True)
    star = P.mask_polygon(S, S, star_points(S / 2, S / 2 + 0.5 * s, 9.5 * s, 4.1 * s))
    P.add_light(c, P.rgb('#ffe680'), P.blur(star, 2.5 * s), 0.6)
    gold = P.vgradient(S, S, [(0.2, P.rgb('#fff4a0')), (0.8, P.rgb('#f0a818'))])
    _outlined(c, star, gold, '#3a2004', 2 * s, 0.35, s)
    return c


def portal_tile(theme, S, s, pair, seed):
    colour, shape_name = PORTALS[pair]
    col = P.rgb(colour)
    c = P.canvas(S, S, P.rgb(theme.gap))
    m = P.mask_rrect(S, S, (s, s, S - s, S - s), 3 * s)
    x, y = P.coords(S, S)
    d = np.hypot(x - S / 2, y - S / 2) / (S / 2)
    swirl = 0.5 + 0.5 * np.sin(np.arctan2(y - S / 2, x - S / 2) * 3 + d * 9)
    face = P.mix(P.rgb('#0c0a18'), col * 0.55, np.clip(1 - d, 0, 1)[..., None] ** 1.5)
    face = face + (col * 0.18) * (swirl * np.clip(1 - d, 0, 1))[..., None]
    P.paint(c, np.clip(face, 0, 1), m)
    P.lit(c, m, 1.5 * s, 0.3)
    P.paint(c, col, np.clip(m - P.mask_rrect(S, S, (2 * s, 2 * s, S - 2 * s, S - 2 * s), 2 * s),
                            0, 1), 0.8)
    cx = cy = S / 2
    if shape_name == 'circle':
        shape = P.mask_ring(S, S, cx, cy, 7.5 * s, 4.3 * s)
    elif shape_name == 'diamond':
        r = 8.5 * s
        shape = P.mask_polygon(S, S, [(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)])
    else:
        r = 9 * s
        shape = P.mask_polygon(S, S, [(cx, cy - r * 0.95), (cx + r * 0.95, cy + r * 0.68),
                                      (cx - r * 0.95, cy + r * 0.68)])
    P.add_light(c, col, P.blur(shape, 2 * s), 0.8)
    _outlined(c, shape, np.clip(col * 0.6 + 0.45, 0, 1), '#05040c', 1.5 * s, 0.3, s)
    return c


def frames(theme, s):
    """The 21 frames in sheet order."""
    S = CELL * s
    seed = 1000 * theme.group
    out = [number_tile(theme, S, s, n, seed + n) for n in range(1, 10)]
    out += [arrow_tile(theme, S, s, d, seed + 20 + i) for i, d in enumerate(DIRECTIONS)]
    out.append(start_tile(theme, S, s, seed + 30))
    out.append(goal_tile(theme, S, s, seed + 31))
    out += [portal_tile(theme, S, s, p, seed + 40 + p) for p in range(3)] * 2
    return out


def sheet(theme, s):
    """The tile sheet as one canvas, 7 frames to a row."""
    S = CELL * s
    fr = frames(theme, s)
    rows = (len(fr) + COLUMNS - 1) // COLUMNS
    c = P.canvas(COLUMNS * S, rows * S, P.rgb(theme.gap))
    for i, f in enumerate(fr):
        y, x = divmod(i, COLUMNS)
        c[y * S:(y + 1) * S, x * S:(x + 1) * S] = f
    return c
