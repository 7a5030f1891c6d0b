# Drawing primitives for the picture generators: float RGB canvases (numpy,
# 0..1), anti-aliased shape masks, value noise, blur, lighting and the file
# writers (JPEG, 8-bit paletted BMP with a colour key). Everything is seeded,
# so the same call gives the same pixels.
import io
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_DIR = '/usr/share/fonts/truetype/dejavu'
KEY_RGB = (255, 0, 255)   # colour key of the paletted pictures; never used by art
SUPERSAMPLE = 4           # shape masks are drawn this many times larger


def rgb(hexcode):
    """'#rrggbb' -> float triple 0..1."""
    h = hexcode.lstrip('#')
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)], np.float32)


def mix(a, b, t):
    return a + (b - a) * t


def canvas(w, h, colour=(0, 0, 0)):
    c = np.empty((h, w, 3), np.float32)
    c[:] = colour
    return c


def coords(w, h):
    """Pixel-centre coordinate grids (x, y), float32."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    return x + 0.5, y + 0.5


def vgradient(w, h, stops):
    """Vertical gradient through (t, colour) stops, t 0..1 from top."""
    t = (np.arange(h, dtype=np.float32) + 0.5) / h
    return _ramp(t, stops)[:, None, :].repeat(w, axis=1)


def ramp(values, stops):
    """Maps an array of 0..1 values through colour stops to RGB."""
    return _ramp(np.clip(values, 0, 1), stops)


def _ramp(t, stops):
    ts = np.array([s[0] for s in stops], np.float32)
    cs = np.array([s[1] for s in stops], np.float32)
    out = np.empty(t.shape + (3,), np.float32)
    for k in range(3):
        out[..., k] = np.interp(t, ts, cs[:, k])
    return out


def noise(w, h, cell, seed, octaves=1, persistence=0.5):
    """Smooth value noise 0..1 with features about `cell` pixels across;
    more octaves add finer detail."""
    rng = np.random.default_rng(seed)
    total = np.zeros((h, w), np.float32)
    amp, norm, size = 1.0, 0.0, float(cell)
    for _ in range(octaves):
        gw = max(2, int(np.ceil(w / size)) + 2)
        gh = max(2, int(np.ceil(h / size)) + 2)
        grid = rng.random((gh, gw), dtype=np.float32)
        img = Image.fromarray(grid, 'F').resize((int(gw * size), int(gh * size)),
                                                Image.BICUBIC)
        total += np.asarray(img, np.float32)[:h, :w] * amp
        norm += amp
        amp *= persistence
        size = max(1.0, size / 2)
    return np.clip(total / norm, 0, 1)


def grain(w, h, seed):
    """Per-pixel white noise 0..1 (texture speckle)."""
    return np.random.default_rng(seed).random((h, w), dtype=np.float32)


def blur(a, radius):
    """Approximate Gaussian blur (three box passes) of a 2-D or 3-D array.
    Works only where a 2-D array has content, and on a reduced copy for
    large radii."""
    if radius < 0.5:
        return a
    a = np.asarray(a, np.float32)
    if a.ndim == 3:
        return np.stack([blur(a[..., k], radius) for k in range(a.shape[2])], axis=2)
    rows = np.nonzero(np.abs(a).max(axis=1) > 1e-5)[0]
    if not len(rows):
        return np.zeros_like(a)
    cols = np.nonzero(np.abs(a).max(axis=0) > 1e-5)[0]
    h, w = a.shape
    m = int(3 * radius) + 2
    y0, y1 = max(0, rows[0] - m), min(h, rows[-1] + 1 + m)
    x0, x1 = max(0, cols[0] - m), min(w, cols[-1] + 1 + m)
    out = np.zeros_like(a)
    out[y0:y1, x0:x1] = _blur_full(a[y0:y1, x0:x1], radius)
    return out


def _blur_full(a, radius):
    h, w = a.shape
    f = int(radius // 3)
    if f >= 2 and h >= 4 * f and w >= 4 * f:
        small = np.asarray(Image.fromarray(a, 'F').resize((w // f, h // f), Image.BOX),
                           np.float32)
        small = _blur_full(small, radius / f)
        return np.asarray(Image.fromarray(small, 'F').resize((w, h), Image.BILINEAR),
                          np.float32)
    r = int(round(radius))
    out = a
    for _ in range(3):
        out = _box(_box(out, r, 0), r, 1)
    return out


def _box(a, r, axis):
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    c = np.cumsum(np.pad(a, pad, mode='edge'), axis=axis, dtype=np.float32)
    n = a.shape[axis]
    if axis == 0:
        return (c[2 * r + 1:2 * r + 1 + n] - c[:n]) / (2 * r + 1)
    return (c[:, 2 * r + 1:2 * r + 1 + n] - c[:, :n]) / (2 * r + 1)


def glint(layer, x, y, arm, brightness):
    """Adds a four-pointed glint (a cross fading along arms of `arm` pixels)
    to a 2-D light layer."""
    h, w = layer.shape
    layer[y, x] += brightness
    for k in range(1, arm + 1):
        f = brightness * (1 - k / (arm + 1))
        for dx, dy in ((k, 0), (-k, 0), (0, k), (0, -k)):
            if 0 <= x + dx < w and 0 <= y + dy < h:
                layer[y + dy, x + dx] += f


# ---- masks -----------------------------------------------------------------

def _mask_from(w, h, box, draw_fn, ss=SUPERSAMPLE):
    """Draws a shape at ss times the size within its bounding box only;
    draw_fn(draw, scale, ox, oy) maps a point p to ((p - o) * scale)."""
    bx0 = max(0, int(np.floor(box[0])) - 1)
    by0 = max(0, int(np.floor(box[1])) - 1)
    bx1 = min(w, int(np.ceil(box[2])) + 2)
    by1 = min(h, int(np.ceil(box[3])) + 2)
    out = np.zeros((h, w), np.float32)
    if bx1 <= bx0 or by1 <= by0:
        return out
    img = Image.new('L', ((bx1 - bx0) * ss, (by1 - by0) * ss), 0)
    draw_fn(ImageDraw.Draw(img), ss, bx0, by0)
    img = img.resize((bx1 - bx0, by1 - by0), Image.BOX)
    out[by0:by1, bx0:bx1] = np.asarray(img, np.float32) / 255.0
    return out


def mask_polygon(w, h, pts):
    xs, ys = [q[0] for q in pts], [q[1] for q in pts]
    return _mask_from(w, h, (min(xs), min(ys), max(xs), max(ys)), lambda d, s, ox, oy: d.polygon(
        [((x - ox) * s, (y - oy) * s) for x, y in pts], fill=255))


def mask_ellipse(w, h, box):
    x0, y0, x1, y1 = box
    return _mask_from(w, h, box, lambda d, s, ox, oy: d.ellipse(
        ((x0 - ox) * s, (y0 - oy) * s, (x1 - ox) * s - 1, (y1 - oy) * s - 1), fill=255))


def mask_rrect(w, h, box, radius):
    x0, y0, x1, y1 = box
    return _mask_from(w, h, box, lambda d, s, ox, oy: d.rounded_rectangle(
        ((x0 - ox) * s, (y0 - oy) * s, (x1 - ox) * s - 1, (y1 - oy) * s - 1),
        radius=max(0, radius * s), fill=255))


def mask_ring(w, h, cx, cy, r_out, r_in):
    return np.clip(mask_ellipse(w, h, (cx - r_out, cy - r_out, cx + r_out, cy + r_out))
                   - mask_ellipse(w, h, (cx - r_in, cy - r_in, cx + r_in, cy + r_in)), 0, 1)


def ttf(name, px):
    return ImageFont.truetype(os.path.join(FONT_DIR, name), int(px))


def mask_text(w, h, text, fontname, px, x, y, anchor='la', spacing=0):
    """Anti-aliased text mask; (x, y) placed by the PIL anchor ('mm' centres);
    `spacing` adds pixels between letters."""
    ss = 2
    f = ttf(fontname, px * ss)
    total = (sum(f.getlength(c) for c in text) + spacing * ss * (len(text) - 1)) / ss
    left = x - (total / 2 if anchor[0] == 'm' else 0)
    box = (left - px, y - 1.5 * px, left + total + px, y + 1.5 * px)

    def fn(d, s, ox, oy):
        if not spacing:
            d.text(((x - ox) * s, (y - oy) * s), text, font=f, fill=255, anchor=anchor)
            return
        cx = (left - ox) * s
        for c in text:
            d.text((cx, (y - oy) * s), c, font=f, fill=255, anchor='l' + anchor[1])
            cx += f.getlength(c) + spacing * s
    return _mask_from(w, h, box, fn, ss)


def text_width(text, fontname, px):
    return ttf(fontname, px).getlength(text)


# ---- compositing -------------------------------------------------------------

def _region(mask):
    """Slices of the rows and columns where a 2-D mask is not zero, or None."""
    m = mask > 0
    rows = np.nonzero(m.any(axis=1))[0]
    if not len(rows):
        return None
    cols = np.nonzero(m.any(axis=0))[0]
    return np.s_[rows[0]:rows[-1] + 1, cols[0]:cols[-1] + 1]


def _source(colour, region):
    colour = np.asarray(colour, np.float32)
    return colour[region] if colour.ndim == 3 else colour


def paint(c, colour, mask, opacity=1.0):
    """Paints a colour (triple or image) through a 0..1 mask onto canvas c."""
    mask = np.broadcast_to(np.asarray(mask, np.float32), c.shape[:2])
    r = _region(mask)
    if r is None:
        return c
    m = (np.clip(mask[r], 0, 1) * opacity)[..., None]
    c[r] = c[r] * (1 - m) + _source(colour, r) * m
    return c


def shade(c, amount, mask=None):
    """Multiplies brightness (amount < 1 darkens, > 1 lightens) under mask."""
    f = np.asarray(amount, np.float32)
    if mask is not None:
        f = 1 + (f - 1) * np.clip(mask, 0, 1)
    if f.ndim == 2:
        f = f[..., None]
    c[:] = np.clip(c * f, 0, 1)
    return c


def add_light(c, colour, mask, strength=1.0):
    """Additive glow."""
    mask = np.broadcast_to(np.asarray(mask, np.float32), c.shape[:2])
    r = _region(mask)
    if r is None:
        return c
    c[r] = np.minimum(c[r] + _source(colour, r) * (np.clip(mask[r], 0, None) * strength)[..., None],
                      1.0)
    return c


def shadow(c, mask, dx, dy, radius, opacity=0.6, colour=(0, 0, 0)):
    """Soft drop shadow of a shape mask."""
    m = np.roll(np.roll(mask, int(dy), axis=0), int(dx), axis=1)
    return paint(c, colour, blur(m, radius), opacity)


def relief(mask, radius, light=(-1.0, -1.0)):
    """Light from the shape's height: blurred mask as a height field, lit from
    `light` (screen direction towards the light). Returns -1..1 shading."""
    hgt = blur(mask, radius)
    gy, gx = np.gradient(hgt)
    lx, ly = light
    n = np.hypot(lx, ly)
    s = -(gx * lx + gy * ly) / n
    peak = np.abs(s).max()
    return s / peak if peak > 0 else s


def lit(c, mask, radius, strength, light=(-1.0, -1.0)):
    """Bevel: lightens the lit side and darkens the other inside mask."""
    s = relief(mask, radius, light) * strength * np.clip(mask, 0, 1)
    c[:] = np.clip(c + s[..., None], 0, 1)
    return c


def vignette(c, strength=0.5, power=2.0):
    h, w = c.shape[:2]
    x, y = coords(w, h)
    d = np.hypot((x / w - 0.5) * 2, (y / h - 0.5) * 2) / np.sqrt(2)
    return shade(c, 1 - strength * d ** power * 2)


def to_u8(c):
    return (np.clip(c, 0, 1) * 255 + 0.5).astype(np.uint8)


def from_u8(a):
    return a.astype(np.float32) / 255.0


# ---- writers -----------------------------------------------------------------

def save_jpeg(c, path, quality=88, sharp=False):
    """JPEG without metadata; `sharp` keeps full colour resolution (4:4:4)."""
    img = Image.fromarray(to_u8(c), 'RGB')
    img.save(path, 'JPEG', quality=quality, optimize=True,
             subsampling=0 if sharp else 2)


def paletted(c, opaque, max_colours=255):
    """Quantises the opaque pixels of a canvas to at most 255 colours; index 0
    is the colour key and sits at every transparent pixel. Returns a 'P'
    image."""
    h, w = opaque.shape
    u8 = to_u8(c)
    ink = opaque > 0.5
    if ink.any():
        fill = u8[ink][0]
        u8 = u8.copy()
        u8[~ink] = fill
    q = Image.fromarray(u8, 'RGB').quantize(colors=max_colours, method=Image.Quantize.MEDIANCUT,
                                            dither=Image.Dither.NONE)
    idx = np.asarray(q, np.uint8).astype(np.int32) + 1
    idx[~ink] = 0
    pal = q.getpalette()[:3 * max_colours]
    pal = [*KEY_RGB] + pal + [0] * (3 * 255 - len(pal))
    for i in range(1, 256):   # keep the key colour unique
        if tuple(pal[3 * i:3 * i + 3]) == KEY_RGB:
            pal[3 * i + 1] = 1
    out = Image.fromarray(idx.astype(np.uint8), 'P')
    out.putpalette(pal)
    return out


def save_bmp(img, path):
    """8-bit paletted BMP; the top-left pixel must hold the key (index 0)."""
    assert img.mode == 'P' and img.getpixel((0, 0)) == 0, path
    buf = io.BytesIO()
    img.save(buf, 'BMP')
    with open(path, 'wb') as f:
        f.write(buf.getvalue())
