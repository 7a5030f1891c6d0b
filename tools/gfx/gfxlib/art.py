# Shared compositions of the full-screen pictures: the title lettering, glass
# panels and button plates, floating tiles and sparkles, and the backgrounds
# the menus and pages are drawn over.
from functools import lru_cache

import numpy as np
from PIL import Image

from . import paint as P
from . import tiles
from .themes import THEMES

GOLD = [(0.0, P.rgb('#fffbe0')), (0.45, P.rgb('#ffd84a')), (1.0, P.rgb('#f07a18'))]


def lettering(c, text, px, cx, cy, font='DejaVuSerif-Bold.ttf', stops=GOLD, outline=None,
              glow='#ffb040', glow_strength=0.5, spacing=0):
    """Big outlined, lit, gradient-filled text centred on (cx, cy)."""
    H, W = c.shape[:2]
    outline = outline if outline is not None else max(1.0, px / 14)
    m = P.mask_text(W, H, text, font, px, cx, cy, 'mm', spacing)
    rows = np.nonzero(m.max(axis=1) > 0.1)[0]
    if not len(rows):
        return c
    top, bottom = rows[0], rows[-1] + 1
    if glow:
        P.add_light(c, P.rgb(glow), P.blur(m, px / 5), glow_strength)
    P.shadow(c, m, px / 22, px / 16, px / 14, 0.7)
    ring = np.maximum(np.clip(P.blur(m, outline * 0.6) * 3, 0, 1), m)
    P.paint(c, P.rgb('#2a1206'), ring)
    y = (np.arange(H, dtype=np.float32) - top) / max(1, bottom - top)
    grad = P.ramp(np.repeat(y[:, None], W, 1), stops)
    P.paint(c, grad, m)
    P.lit(c, m, max(1, px / 24), 0.35)
    return c


def lettering_box(W, H, text, px, cx, cy, font='DejaVuSerif-Bold.ttf', spacing=0):
    """The box (x0, y0, x1, y1), ends exclusive, of the letters `lettering`
    draws for the same arguments (their glow and shadow left out), or None."""
    m = P.mask_text(W, H, text, font, px, cx, cy, 'mm', spacing) > 0.1
    rows = np.nonzero(m.any(axis=1))[0]
    cols = np.nonzero(m.any(axis=0))[0]
    if not len(rows):
        return None
    return (int(cols[0]), int(rows[0]), int(cols[-1]) + 1, int(rows[-1]) + 1)


def panel(c, box, radius, s, colour='#0a0c1c', opacity=0.62, border='#e8c060'):
    """A dark glass panel with a thin light border and a soft shadow."""
    H, W = c.shape[:2]
    m = P.mask_rrect(W, H, box, radius)
    P.shadow(c, m, 0, 2 * s, 4 * s, 0.45)
    P.paint(c, P.rgb(colour), m, opacity)
    x0, y0, x1, y1 = box
    inner = P.mask_rrect(W, H, (x0 + s, y0 + s, x1 - s, y1 - s), max(0, radius - s))
    P.paint(c, P.rgb(border), np.clip(m - inner, 0, 1), 0.75)
    fall = np.clip(1 - (np.arange(H, dtype=np.float32) - y0) / max(1, y1 - y0), 0, 1) ** 2
    P.add_light(c, (1, 1, 1), inner * fall[:, None], 0.07)
    return c


def plate(c, box, s, colour='#3a2a5a', light='#8a70c0'):
    """A raised button plate behind a label."""
    H, W = c.shape[:2]
    x0, y0, x1, y1 = box
    m = P.mask_rrect(W, H, box, 3 * s)
    P.shadow(c, m, s, s, 1.5 * s, 0.6)
    grad = P.vgradient(W, H, [(y0 / H, P.rgb(light)), (y1 / H, P.rgb(colour))])
    P.paint(c, grad, m)
    P.lit(c, m, 1.2 * s, 0.3)
    inner = P.mask_rrect(W, H, (x0 + s, y0 + s, x1 - s, y1 - s), 2 * s)
    P.paint(c, P.rgb('#120a20'), np.clip(m - inner, 0, 1), 0.5)
    return c


@lru_cache(maxsize=None)
def _frames(theme_index, s):
    return tiles.frames(THEMES[theme_index], s)


def tile_frame(theme_index, code, s):
    """Frame of cell `code` in the tile sheet of group theme_index + 1."""
    return _frames(theme_index, s)[code - 1]


def place_tile(c, frame, cx, cy, size, angle=0.0, depth=0.0, s=1):
    """Pastes a tile frame scaled to `size` pixels, turned by `angle` degrees,
    blurred and dimmed by `depth` (0 near .. 1 far), with a drop shadow."""
    H, W = c.shape[:2]
    f = frame.shape[0]
    img = Image.fromarray(P.to_u8(frame), 'RGB').resize((int(size), int(size)), Image.LANCZOS)
    alpha = Image.fromarray(P.to_u8(P.mask_rrect(f, f, (f / 24, f / 24, f - f / 24, f - f / 24),
                                                 f / 8)), 'L').resize(img.size, Image.LANCZOS)
    img.putalpha(alpha)
    img = img.rotate(angle, Image.BICUBIC, expand=True)
    arr = np.asarray(img, np.float32) / 255.0
    rgb, a = arr[..., :3], arr[..., 3]
    if depth > 0:
        rgb = P.blur(rgb, depth * 2 * s) if depth > 0.3 else rgb
        rgb = rgb * (1 - 0.4 * depth) + np.array([0.08, 0.08, 0.2], np.float32) * 0.4 * depth
    h, w = a.shape
    x0, y0 = int(cx - w / 2), int(cy - h / 2)
    layer = np.zeros((H, W), np.float32)
    col = np.zeros((H, W, 3), np.float32)
    xs0, ys0 = max(0, x0), max(0, y0)
    xs1, ys1 = min(W, x0 + w), min(H, y0 + h)
    if xs1 <= xs0 or ys1 <= ys0:
        return c
    layer[ys0:ys1, xs0:xs1] = a[ys0 - y0:ys1 - y0, xs0 - x0:xs1 - x0]
    col[ys0:ys1, xs0:xs1] = rgb[ys0 - y0:ys1 - y0, xs0 - x0:xs1 - x0]
    P.shadow(c, layer, size / 14, size / 9, size / 10, 0.55 * (1 - depth * 0.5))
    P.paint(c, col, layer)
    return c


def sparkles(c, s, seed, count, region=None, colour='#fff4c0'):
    """Small four-pointed glints."""
    H, W = c.shape[:2]
    rng = np.random.default_rng(seed)
    layer = np.zeros((H, W), np.float32)
    for _ in range(count):
        x, y = rng.random() * W, rng.random() * H
        if region is not None and not region(x, y):
            continue
        r = int((1 + rng.random() * 3) * s)
        b = 0.4 + 0.6 * rng.random()
        P.glint(layer, int(x), int(y), r, b)
    P.add_light(c, P.rgb(colour), np.clip(layer + P.blur(layer, s) * 2, 0, 1.2))
    return c


def night(W, H, s, seed, top='#1a2050', mid='#2a1a4a', bottom='#0a0818'):
    """The deep blue-violet background of the title and the other screens."""
    c = P.vgradient(W, H, [(0, P.rgb(top)), (0.55, P.rgb(mid)), (1, P.rgb(bottom))])
    cloud = P.noise(W, H, 60 * s, seed, 4, 0.55)
    P.add_light(c, P.rgb('#4a3a8a'), np.clip((cloud - 0.45) * 1.8, 0, 1), 0.35)
    cloud2 = P.noise(W, H, 40 * s, seed + 1, 3)
    P.add_light(c, P.rgb('#1a6a8a'), np.clip((cloud2 - 0.55) * 2, 0, 1), 0.25)
    rng = np.random.default_rng(seed + 2)
    layer = np.zeros((H, W), np.float32)
    for _ in range(W * H // (180 * s * s)):
        layer[rng.integers(H), rng.integers(W)] = rng.random() ** 2
    P.add_light(c, (0.9, 0.92, 1.0), np.clip(layer + P.blur(layer, s) * 2, 0, 1), 0.8)
    for _ in range(14):                      # soft bokeh lights
        x, y = rng.random() * W, rng.random() * H
        r = (6 + rng.random() * 18) * s
        m = P.mask_ellipse(W, H, (x - r, y - r, x + r, y + r))
        P.add_light(c, P.rgb(['#ffd080', '#80c0ff', '#ff90d0'][rng.integers(3)]), P.blur(m, r / 3),
                    0.05 + 0.06 * rng.random())
    return P.vignette(c, 0.35)


def darken_zone(c, box, s, amount=0.55):
    """Soft dark area behind text so it reads over any picture."""
    H, W = c.shape[:2]
    m = P.blur(P.mask_rrect(W, H, box, 8 * s), 8 * s)
    return P.shade(c, 1 - amount, m)
