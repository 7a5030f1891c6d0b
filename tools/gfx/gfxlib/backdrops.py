# Backdrops 1.jpg .. 8.jpg: the scene behind each group's board, 240 x scale
# square. Kept darker and calmer than the tiles, so that the cells stand out
# and the holes the player leaves read as holes.
import numpy as np
from PIL import Image, ImageDraw

from . import paint as P
from . import tables

BOARD = tables.read_common()['board_side']   # pixels at scale 1


def voronoi(w, h, grid, seed):
    """Cells around one jittered point per grid square (grid x grid points, so
    no two crowd together). Returns the distance to the nearest point, the
    distance to the nearest cell edge, the nearest point's index and the
    points. The pattern wraps around at the borders."""
    rng = np.random.default_rng(seed)
    gy, gx = np.mgrid[0:grid, 0:grid]
    pts = np.stack([(gx.ravel() + 0.15 + 0.7 * rng.random(grid * grid)) * w / grid,
                    (gy.ravel() + 0.15 + 0.7 * rng.random(grid * grid)) * h / grid], 1)
    x, y = P.coords(w, h)

    def offset(px, py):
        dx = (x - px + w / 2) % w - w / 2
        dy = (y - py + h / 2) % h - h / 2
        return dx, dy
    f1 = np.full((h, w), np.inf, np.float32)
    f2 = np.full((h, w), np.inf, np.float32)
    i1 = np.zeros((h, w), np.int32)
    i2 = np.zeros((h, w), np.int32)
    for i, (px, py) in enumerate(pts):
        dx, dy = offset(px, py)
        d = dx * dx + dy * dy
        first = d < f1
        second = ~first & (d < f2)
        f2 = np.where(first, f1, np.where(second, d, f2))
        i2 = np.where(first, i1, np.where(second, i, i2))
        f1 = np.where(first, d, f1)
        i1 = np.where(first, i, i1)
    sep = pts[i2] - pts[i1]
    sep = (sep + [w / 2, h / 2]) % [w, h] - [w / 2, h / 2]
    edge = (f2 - f1) / (2 * np.hypot(sep[..., 0], sep[..., 1]) + 1e-6)
    return np.sqrt(f1), edge.astype(np.float32), i1, pts


def shapes(w, h, items, base=None, ss=2):
    """Draws filled polygons [(points, (r, g, b) 0..1)] in order onto a copy
    of `base` (or black), anti-aliased."""
    img = Image.new('RGB', (w * ss, h * ss))
    if base is not None:
        img = Image.fromarray(P.to_u8(base), 'RGB').resize((w * ss, h * ss), Image.NEAREST)
    d = ImageDraw.Draw(img)
    for pts, col in items:
        d.polygon([(px * ss, py * ss) for px, py in pts], fill=tuple(P.to_u8(np.asarray(col))))
    return P.from_u8(np.asarray(img.resize((w, h), Image.BOX)))


def leaf(cx, cy, length, width, angle, lobes=0):
    """Leaf outline: pointed ellipse, or a maple-like star with `lobes`."""
    t = np.linspace(0, 2 * np.pi, 28, endpoint=False)
    if lobes:
        r = length * (0.62 + 0.38 * np.abs(np.cos(t * lobes / 2)) ** 3)
        px, py = r * np.cos(t), r * np.sin(t)
    else:
        px = length * np.cos(t)
        py = width * np.sin(t) * np.abs(np.cos(t / 2)) ** 0.3
    ca, sa = np.cos(angle), np.sin(angle)
    return list(zip(cx + px * ca - py * sa, cy + px * sa + py * ca))


def stars(c, s, seed, count, bright=1.0, colour=(1, 1, 1), region=None):
    """Point stars with a soft glow; the brightest get a small cross."""
    h, w = c.shape[:2]
    rng = np.random.default_rng(seed)
    layer = np.zeros((h, w), np.float32)
    for _ in range(count):
        x, y = rng.random() * w, rng.random() * h
        if region is not None and not region(x, y):
            continue
        b = rng.random() ** 3 * bright
        if b > 0.5 * bright:
            P.glint(layer, int(x), int(y), 1 + 2 * s, b * 0.6)
        else:
            layer[int(y), int(x)] += b
    glow = P.blur(layer, s) * 4
    P.add_light(c, colour, np.clip(layer + glow, 0, 1.5))


def garden(S, s, seed):
    rng = np.random.default_rng(seed)
    c = P.vgradient(S, S, [(0, P.rgb('#1d4a22')), (1, P.rgb('#0a2410'))])
    n = P.noise(S, S, 30 * s, seed, 4)
    P.shade(c, 0.75 + 0.5 * n)
    items = []
    greens = ['#14401c', '#1d5424', '#276a2c', '#2f7a34', '#1a4a2a', '#3a7a2a']
    for i in range(int(260)):
        x, y = rng.random() * S, rng.random() * S
        ln = (7 + rng.random() * 10) * s
        col = P.rgb(greens[rng.integers(len(greens))]) * (0.55 + 0.5 * rng.random())
        items.append((leaf(x, y, ln, ln * 0.42, rng.random() * np.pi * 2), col))
    c = shapes(S, S, items, c)
    vein = P.noise(S, S, 4 * s, seed + 5, 2)
    P.shade(c, 0.9 + 0.2 * vein)
    dapple = np.clip((P.noise(S, S, 22 * s, seed + 1, 2) - 0.55) * 4, 0, 1)
    P.add_light(c, P.rgb('#f4ffb0'), P.blur(dapple, 2 * s), 0.16)
    for _ in range(26):                      # small flowers
        x, y = rng.random() * S, rng.random() * S
        r = (1.6 + rng.random() * 1.4) * s
        col = P.rgb(['#f0e8ff', '#ffc0d8', '#ffe680'][rng.integers(3)]) * 0.6
        petals = [leaf(x + np.cos(a) * r, y + np.sin(a) * r, r, r * 0.6, a)
                  for a in np.arange(5) * 2 * np.pi / 5 + rng.random()]
        c = shapes(S, S, [(p, col) for p in petals], c)
        P.paint(c, P.rgb('#b08018'), P.mask_ellipse(S, S, (x - r * 0.5, y - r * 0.5,
                                                           x + r * 0.5, y + r * 0.5)))
    return P.vignette(c, 0.35)


def sample(a, x, y):
    """Bilinear sample of a wrapping 2-D array at float coordinates."""
    h, w = a.shape
    x0, y0 = np.floor(x).astype(int), np.floor(y).astype(int)
    fx, fy = x - x0, y - y0
    x0, y0 = x0 % w, y0 % h
    x1, y1 = (x0 + 1) % w, (y0 + 1) % h
    top = a[y0, x0] * (1 - fx) + a[y0, x1] * fx
    bottom = a[y1, x0] * (1 - fx) + a[y1, x1] * fx
    return top * (1 - fy) + bottom * fy


def lagoon(S, s, seed):
    rng = np.random.default_rng(seed)
    c = P.vgradient(S, S, [(0, P.rgb('#0f5a7e')), (0.55, P.rgb('#0a3a62')),
                           (1, P.rgb('#061a3c'))])
    x, y = P.coords(S, S)
    for k, (grid, amount) in enumerate(((9, 0.55), (5, 0.35))):
        _, gap, _, _ = voronoi(S, S, grid, seed + k)
        wx = (P.noise(S, S, 30 * s, seed + 10 + k, 2) - 0.5) * 24 * s
        wy = (P.noise(S, S, 30 * s, seed + 20 + k, 2) - 0.5) * 24 * s
        net = np.exp(-sample(gap, x + wx, y + wy) / (1.3 * s))
        P.add_light(c, P.rgb('#7fe8ff'), net * amount * (1.25 - y / S), 0.7)
    rays = np.clip(np.sin((x * 0.8 + y * 0.35) / (9 * s)) * 0.5 + 0.5, 0, 1) ** 6
    P.add_light(c, P.rgb('#bff4ff'), rays * np.clip(1 - y / S, 0, 1), 0.12)
    for _ in range(34):                      # bubbles
        bx, by = rng.random() * S, rng.random() * S * 0.9
        r = (0.8 + rng.random() ** 2 * 3.5) * s
        ring = P.mask_ring(S, S, bx, by, r, max(r - 0.9 * s, 0.3))
        P.add_light(c, P.rgb('#cff6ff'), ring, 0.45)
        P.add_light(c, (1, 1, 1), P.mask_ellipse(S, S, (bx - r * 0.55, by - r * 0.6,
                                                        bx - r * 0.1, by - r * 0.15)), 0.4)
    return P.vignette(c, 0.4)


def dunes(S, s, seed):
    c = P.vgradient(S, S, [(0, P.rgb('#1a0c34')), (0.3, P.rgb('#4a1e5a')),
                           (0.47, P.rgb('#c0584a')), (0.52, P.rgb('#f0a060'))])
    stars(c, s, seed, 140 * s * s, 0.9, region=lambda x, y: y < S * 0.35)
    x, y = P.coords(S, S)
    sun = P.mask_ellipse(S, S, (S * 0.62, S * 0.38, S * 0.62 + 26 * s, S * 0.38 + 26 * s))
    P.add_light(c, P.rgb('#ffd890'), P.blur(sun, 9 * s), 0.6)
    P.paint(c, P.rgb('#ffe6b0'), sun, 0.9)
    layers = [('#7a3450', 0.50, 10), ('#5a2440', 0.58, 14), ('#3e1a38', 0.68, 18),
              ('#2a1230', 0.80, 22), ('#1a0a22', 0.92, 26)]
    for i, (col, level, amp) in enumerate(layers):
        xs = np.arange(S) / S
        rng = np.random.default_rng(seed + 10 + i)
        ridge = (level + amp * s / S * (np.sin(xs * (3 + i) + rng.random() * 6) * 0.6
                                        + np.sin(xs * (7 + 2 * i) + rng.random() * 6) * 0.3))
        top = ridge * S
        m = np.clip(y - top[None, :], 0, 1.0)
        shade = P.vgradient(S, S, [(0, P.rgb(col) * 1.35), (1, P.rgb(col) * 0.7)])
        ripple = 0.93 + 0.07 * np.sin((y - top[None, :]) / (1.6 * s) + P.noise(S, S, 8 * s,
                                                                            seed + i) * 8)
        P.paint(c, np.clip(shade * ripple[..., None], 0, 1), m)
        rim = np.clip(1 - np.abs(y - top[None, :] - 0.8 * s) / (1.2 * s), 0, 1)
        P.add_light(c, P.rgb('#ffb070'), rim, 0.35 / (i + 1))
    return P.vignette(c, 0.3)


def glacier(S, s, seed):
    f1, gap, idx, pts = voronoi(S, S, 7, seed)
    rng = np.random.default_rng(seed)
    x, y = P.coords(S, S)
    n = len(pts)
    gx, gy = rng.normal(size=n), rng.normal(size=n)
    base = rng.random(n)
    plane = base[idx] * 0.5 + ((x - pts[idx, 0]) * gx[idx] + (y - pts[idx, 1]) * gy[idx]) / (
        60 * s) * 0.5
    c = P.ramp(np.clip(0.35 + plane * 0.6, 0, 1), [(0, P.rgb('#06243a')), (0.5, P.rgb('#145a7a')),
                                                    (1, P.rgb('#4aa8c8'))])
    edge = np.clip(1 - gap / (0.8 * s), 0, 1)
    P.add_light(c, P.rgb('#b8f0ff'), edge, 0.55)
    frost = P.noise(S, S, 5 * s, seed + 2, 3)
    P.add_light(c, P.rgb('#e0f8ff'), np.clip((frost - 0.62) * 3, 0, 1), 0.25)
    stars(c, s, seed + 3, 60 * s * s, 0.7, P.rgb('#e8fbff'))
    return P.vignette(c, 0.45)


def autumn(S, s, seed):
    rng = np.random.default_rng(seed)
    c = P.canvas(S, S, P.rgb('#2a160a'))
    P.shade(c, 0.6 + 0.7 * P.noise(S, S, 14 * s, seed, 4))
    cols = ['#8a2a12', '#a8461a', '#c06a1c', '#7a4a12', '#9a7a20', '#5a2410', '#b03a1a']
    items = []
    for i in range(150):
        x, y = rng.random() * S, rng.random() * S
        ln = (5 + rng.random() * 8) * s
        col = P.rgb(cols[rng.integers(len(cols))]) * (0.45 + 0.45 * rng.random())
        lobes = 5 if rng.random() < 0.45 else 0
        items.append((leaf(x, y, ln, ln * 0.5, rng.random() * 2 * np.pi, lobes), col))
    c = shapes(S, S, items, c)
    P.shade(c, 0.85 + 0.3 * P.noise(S, S, 3 * s, seed + 7, 2))
    light = np.clip(P.noise(S, S, 40 * s, seed + 3, 2) - 0.45, 0, 1) * 2
    P.add_light(c, P.rgb('#ffb050'), light, 0.12)
    return P.vignette(c, 0.5)


def embers(S, s, seed):
    f1, gap, idx, pts = voronoi(S, S, 6, seed)
    rng = np.random.default_rng(seed)
    rock = P.noise(S, S, 6 * s, seed + 1, 3)
    c = P.canvas(S, S, P.rgb('#1a1414'))
    tone = (0.55 + 0.6 * rock) * (0.7 + 0.5 * rng.random(len(pts))[idx])
    P.shade(c, tone)
    crack = np.clip(1 - gap / (1.1 * s), 0, 1)
    heat = P.noise(S, S, 40 * s, seed + 2, 2)
    glow = np.clip(P.blur(crack, 3 * s) * 3, 0, 1)
    P.add_light(c, P.rgb('#ff5a10'), glow * (0.3 + heat), 0.8)
    P.add_light(c, P.rgb('#ffd060'), crack ** 2 * heat, 1.2)
    P.paint(c, P.rgb('#080404'), np.clip(1 - gap / (0.3 * s), 0, 1) * 0.3)
    layer = np.zeros((S, S), np.float32)
    for _ in range(50 * s):
        x, y = rng.integers(S), rng.integers(S)
        layer[y, x] = rng.random()
    P.add_light(c, P.rgb('#ffa040'), np.clip(layer + P.blur(layer, s) * 3, 0, 1))
    return P.vignette(c, 0.4)


def amethyst(S, s, seed):
    rng = np.random.default_rng(seed)
    c = P.vgradient(S, S, [(0, P.rgb('#0a0414')), (1, P.rgb('#1c0c30'))])
    P.shade(c, 0.7 + 0.6 * P.noise(S, S, 20 * s, seed, 3))
    glow = np.zeros((S, S), np.float32)
    for layer in range(3):
        items = []
        k = 0.45 + 0.3 * layer
        for _ in range(7 + 3 * layer):
            # a cluster of prisms fanning out of one root near an edge
            side = rng.integers(4)
            t = rng.random() * S
            root = [(t, S + 4 * s), (-4 * s, t), (t, -4 * s), (S + 4 * s, t)][side]
            facing = [-np.pi / 2, 0, np.pi / 2, np.pi][side]
            for _ in range(rng.integers(2, 5)):
                ang = facing + rng.normal() * 0.5
                ln = (20 + rng.random() * 46) * s * (0.6 + 0.25 * layer)
                wd = (4 + rng.random() * 5) * s
                ca, sa = np.cos(ang), np.sin(ang)

                def pt(u, v):
                    return (root[0] + u * ca - v * sa, root[1] + u * sa + v * ca)
                tip = ln + wd * 1.2
                items.append(([pt(0, -wd), pt(ln, -wd), pt(tip, 0), pt(0, 0)],
                              P.rgb('#9a4ad8') * k))
                items.append(([pt(0, 0), pt(tip, 0), pt(ln, wd), pt(0, wd)],
                              P.rgb('#5a1e92') * k))
                items.append(([pt(ln, -wd), pt(tip, 0), pt(ln - wd * 0.3, -wd * 0.1)],
                              P.rgb('#d8a8ff') * k))
                tx, ty = pt(tip, 0)
                if 0 <= tx < S and 0 <= ty < S:
                    glow[int(ty), int(tx)] += 1.0
        c = shapes(S, S, items, c)
    P.add_light(c, P.rgb('#c070ff'), P.blur(glow, 5 * s) * 60 / s, 0.5)
    stars(c, s, seed + 6, 40 * s * s, 0.6, P.rgb('#f0d8ff'))
    return P.vignette(c, 0.45)


def starlight(S, s, seed):
    c = P.canvas(S, S, P.rgb('#03040c'))
    neb1 = P.noise(S, S, 50 * s, seed, 5, 0.55)
    neb2 = P.noise(S, S, 35 * s, seed + 1, 5, 0.55)
    P.add_light(c, P.rgb('#3a2a8a'), np.clip((neb1 - 0.4) * 2.2, 0, 1), 0.9)
    P.add_light(c, P.rgb('#8a2a6a'), np.clip((neb2 - 0.5) * 2.2, 0, 1), 0.7)
    P.add_light(c, P.rgb('#2a7a9a'), np.clip((neb1 * neb2 - 0.3) * 3, 0, 1), 0.5)
    stars(c, s, seed + 2, 300 * s * s, 0.8)
    stars(c, s, seed + 3, 40, 1.4, P.rgb('#fff0c0'))
    return P.vignette(c, 0.3)


PAINTERS = {f.__name__: f for f in (garden, lagoon, dunes, glacier, autumn, embers, amethyst,
                                    starlight)}


def backdrop(theme, s):
    """The group's backdrop, the board's side square."""
    return PAINTERS[theme.backdrop](BOARD * s, s, 7000 + theme.group)
