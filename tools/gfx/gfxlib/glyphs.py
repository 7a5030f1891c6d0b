# Bitmap fonts: renders the glyph sheets (8-bit paletted, colour key at the
# top-left pixel; normal row, then the highlighted row one line height lower)
# from DejaVu, writes their metrics files, and draws text with a finished
# sheet exactly as the game does (same advances, same wrap), so picture
# labels and layout checks match what the player sees.
from dataclasses import dataclass

import numpy as np
from PIL import Image, ImageDraw

from . import paint as P
from . import tables

ASCII = [chr(c) for c in range(33, 127)]


@dataclass(frozen=True)
class FontSpec:
    name: str
    ttf: str
    px: float          # pixel size at scale 1
    line: int          # line height at scale 1 (also the highlight row's offset)
    space: int         # advance of the space at scale 1
    chars: tuple
    big: bool = False    # the level-number look: gradient, outline, shadow
    tight: bool = False  # cells hug the ink: one pixel between letters
    px2: float = 0       # pixel size at scale 1 used from scale 2 on, when larger text fits

    def size(self, s):
        """Pixel size of the glyphs at scale s."""
        return round((self.px2 if s >= 2 and self.px2 else self.px) * s)


SPACING = tables.read_fonts()   # content/profiles/fonts.txt, which the game loads by


def _spec(name, ttf, px, chars, **kw):
    return FontSpec(name, ttf, px, SPACING[name]['line'], SPACING[name]['space'], chars, **kw)


FONTS = (
    _spec('verdana12', 'DejaVuSans-Bold.ttf', 12.5, tuple(ASCII)),
    _spec('verdana7', 'DejaVuSans.ttf', 8, tuple(ASCII), tight=True, px2=9),
    _spec('verdana10', 'DejaVuSans-Bold.ttf', 10.5, tuple(ASCII)),
    _spec('bravo80', 'DejaVuSans-Bold.ttf', 66, tuple('0123456789'), big=True),
)

# Normal and highlighted looks: fill, the colour the anti-aliased edge blends
# into, and the drop shadow.
LOOKS = (
    dict(fill=P.rgb('#fff8ea'), edge=P.rgb('#2a2036'), shadow=P.rgb('#0a0612')),
    dict(fill=P.rgb('#ffcf40'), edge=P.rgb('#4a2204'), shadow=P.rgb('#0a0612')),
)


def glyph_order(face):
    """Glyph 0 is drawn for characters the font lacks: '?' where it exists."""
    chars = list(face.chars)
    if '?' in chars:
        chars.remove('?')
        chars.insert(0, '?')
    return chars


def _ink(font, ch, width, height, ox, base):
    img = Image.new('L', (width, height), 0)
    ImageDraw.Draw(img).text((ox, base), ch, font=font, fill=255, anchor='ls')
    return np.asarray(img, np.float32) / 255.0


def render_font(face, s):
    """Returns (sheet 'P' image, glyphs [(char, (x, y, w, h), advance)])."""
    if face.big:
        return _render_big(face, s)
    font = P.ttf(face.ttf, face.size(s))
    asc, desc = font.getmetrics()
    lh = face.line * s
    base = (lh - (asc + desc)) // 2 + asc
    sh = s                                   # shadow offset, pixels
    cells = []
    for ch in glyph_order(face):
        adv = max(1, int(round(font.getlength(ch))))
        l, _, r, _ = font.getbbox(ch, anchor='ls')
        ox = max(0, -l) + 1
        a = _ink(font, ch, ox + max(adv, r) + 2 + sh, lh, ox, base)
        cols = np.nonzero((a > 0.25).any(axis=0))[0]
        if face.tight and len(cols):
            left, right = cols[0], cols[-1] + 1
        else:
            left = min(ox, cols[0]) if len(cols) else ox
            right = max(ox + adv - 1, cols[-1] + 1) if len(cols) else ox + adv - 1
        right = max(right, left + 1)
        cells.append((ch, a[:, left:right], right - left))
    width = 1 + sum(w + 1 for _, _, w in cells)
    sheet = np.zeros((2 * lh, width), np.uint8)
    palette = [*P.KEY_RGB]
    ramps = []
    for look in LOOKS:                        # 12 blend levels + shadow per look
        base_index = len(palette) // 3
        for k in range(12):
            t = ((k + 1) / 12) ** 0.75
            palette += list(P.to_u8(P.mix(look['edge'], look['fill'], t)))
        palette += list(P.to_u8(look['shadow']))
        ramps.append(base_index)
    glyphs = []
    x = 1
    for ch, a, w in cells:
        for row, start in enumerate(ramps):
            level = np.clip(np.round((a - 0.25) / 0.75 * 11), -1, 11).astype(int)
            dst = np.zeros(a.shape, np.uint8)
            shadow = np.zeros(a.shape, bool)
            shadow[sh:, sh:] = a[:-sh, :-sh] > 0.45
            dst[shadow] = start + 12
            dst[level >= 0] = start + level[level >= 0]
            sheet[row * lh:(row + 1) * lh, x:x + w] = dst
        glyphs.append((ch, (x, 0, w, lh), w + 1))
        x += w + 1
    img = Image.fromarray(sheet, 'P')
    img.putpalette(palette + [0] * (768 - len(palette)))
    return img, glyphs


def _render_big(face, s):
    font = P.ttf(face.ttf, round(face.px * s))
    outline, sh = 3 * s, 3 * s
    ss = 2                                    # drawn twice as large, then reduced
    big = P.ttf(face.ttf, round(face.px * s * ss))
    tops, bottoms = [], []
    for ch in face.chars:
        _, t, _, b = font.getbbox(ch, anchor='ls')
        tops.append(t)
        bottoms.append(b)
    top, bottom = min(tops), max(bottoms)
    pad = outline + 1
    h = bottom - top + 2 * pad + sh
    base = pad - top
    cells = []
    for ch in glyph_order(face):
        adv = int(round(font.getlength(ch)))
        w = adv + 2 * pad + sh
        img = Image.new('L', (w * ss, h * ss), 0)
        ImageDraw.Draw(img).text((pad * ss, base * ss), ch, font=big, fill=255, anchor='ls')
        a = np.asarray(img.resize((w, h), Image.BOX), np.float32) / 255.0
        ring = P.blur(a, outline / 2.2) > 0.08
        ring |= a > 0.5
        shadow_m = np.zeros_like(ring)
        shadow_m[sh:, sh:] = ring[:-sh, :-sh]
        y = (np.arange(h, dtype=np.float32)[:, None] - pad) / (h - 2 * pad - sh)
        fill = P.ramp(y.repeat(w, 1), [(0, P.rgb('#fffbe0')), (0.45, P.rgb('#ffd84a')),
                                       (1, P.rgb('#f07a18'))])
        shine = P.relief(a, 2 * s, (-1, -1.5))
        fill = np.clip(fill + (shine * 0.25 * a)[..., None], 0, 1)
        c = np.zeros((h, w, 3), np.float32)
        c[shadow_m] = P.rgb('#05030a')
        c[ring] = P.rgb('#3a1a08')
        P.paint(c, fill, np.clip((a - 0.15) / 0.7, 0, 1))
        cells.append((ch, c, ring | shadow_m, w))
    width = 1 + sum(w + 1 for *_, w in cells)
    sheet = np.zeros((h, width, 3), np.float32)
    opaque = np.zeros((h, width), np.float32)
    glyphs = []
    x = 1
    for ch, c, m, w in cells:
        sheet[:, x:x + w] = c
        opaque[:, x:x + w] = m
        glyphs.append((ch, (x, 0, w, h), w + 1))
        x += w + 1
    return P.paletted(sheet, opaque, 96), glyphs


def metrics_text(glyphs):
    """The metrics file: header texts the reader skips by length, then the
    characters, the advances and the rectangles."""
    n = len(glyphs)
    out = ["Glyph count: %d\nGlyph characters\n" % n]
    out.append(" ".join(ch for ch, _, _ in glyphs) + "\n")
    out.append("Glyph advance list\n")
    out.append(" ".join(str(adv) for _, _, adv in glyphs) + "\n")
    out.append("Glyph rectangles:\n")
    out.append("".join("%d %d %d %d\n" % r for _, r, _ in glyphs))
    return "".join(out)


class BitmapFont:
    """A finished sheet and its metrics, drawing like the game's font."""

    def __init__(self, face, s, sheet, glyphs):
        self.face = face
        self.line = face.line * s
        self.space = face.space * s
        self.rects = {ch: r for ch, r, _ in glyphs}
        self.glyph0 = glyphs[0][1]
        rgb = np.asarray(sheet.convert('RGB'), np.float32) / 255.0
        self.rgb = rgb
        self.opaque = (np.asarray(sheet, np.uint8) != 0).astype(np.float32)

    def rect(self, ch):
        return self.rects.get(ch, self.glyph0)

    def advance(self, ch):
        return self.space if ch == ' ' else self.rect(ch)[2] + 1

    def width(self, text):
        return sum(self.advance(c) for c in text)

    def draw(self, c, text, x, y, style=0, align=0, a=0, b=0):
        """Draws onto canvas c like the game's Print; returns the pen x."""
        W = c.shape[1]
        tw = self.width(text)
        if align == 1:
            x = (W - tw) // 2 if a == 0 and b == 0 else a + (b - a - tw) // 2
        elif align == 2:
            x = W - tw if a == 0 and b == 0 else b - tw
        extra = 0.0
        if align == 3:
            if a != 0:
                x = a
            span = (b if b != 0 else W) - a
            spaces = text.count(' ')
            extra = (span - tw) / spaces if spaces else 0.0
            if tw * 1.6 < span:
                extra = 0.0
        x, y = int(x), int(y)
        pen, carry = x, 0.0
        for ch in text:
            if ch == ' ':
                t = int(extra)
                carry += extra - t
                pen += t + self.space + int(carry)
                if carry >= 1.0:
                    carry -= 1.0
                continue
            gx, gy, gw, gh = self.rect(ch)
            self._blit(c, gx, gy + self.line * style, gw, gh, pen, y)
            pen += gw + 1
        return x

    def _blit(self, c, gx, gy, gw, gh, dx, dy):
        H, W = c.shape[:2]
        x0, y0 = max(dx, 0), max(dy, 0)
        x1, y1 = min(dx + gw, W), min(dy + gh, H)
        if x1 <= x0 or y1 <= y0:
            return
        src = np.s_[gy + y0 - dy:gy + y1 - dy, gx + x0 - dx:gx + x1 - dx]
        m = self.opaque[src][..., None]
        c[y0:y1, x0:x1] = c[y0:y1, x0:x1] * (1 - m) + self.rgb[src] * m

    def wrap(self, text, align, a, b, screen_w):
        """The lines the game's word wrap makes: [(line, align)]."""
        span = (b - a) if b != 0 else screen_w - a
        lines, start, n = [], 0, len(text)
        while start < n:
            total, pos, line_align = 0, start, align
            while True:
                if text[pos] == ' ' and pos + 1 < n and text[pos + 1] == ' ':
                    pos += 2
                    line_align = 0 if align == 3 else align
                    break
                total += self.advance(text[pos])
                if total > span:
                    break
                pos += 1
                if pos == n:
                    break
            if pos >= n:
                pos = cut = n
            elif text[pos] == ' ' or pos <= 0:
                cut = pos
            else:
                cut = next((j for j in range(pos - 1, 0, -1) if text[j] == ' '), 0)
                if cut < start or (cut == 0 and text[0] != ' '):
                    lines.append((text[start:pos], line_align))   # a word wider than the span
                    start = pos
                    continue
            lines.append((text[start:cut], line_align))
            start = pos + 1 if pos == n else cut + 1
        return lines
