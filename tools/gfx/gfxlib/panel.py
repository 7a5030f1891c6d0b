# gra.jpg, the gameplay background of each layout: the side panel of the
# 600-high screen, the right strip of 320 x 240, the bottom strip of the
# 320-high touch screen with its on-screen arrows, the whole 480 x 272
# background. Button labels are drawn with the game's own glyph sheet exactly
# where the game tests their hit rectangles; the sound switch gets an empty
# plate, since the game writes "Sound On"/"Sound Off" itself. Every text that
# reaches into a panel must end inside that panel's inner border; `gra` fails
# the build otherwise.
import sys

import numpy as np

from . import art
from . import paint as P
from . import tiles
from .profiles import CONTROL
from .texts import T


def keys_of(controls):
    """The panel's key help of a control type: [(key, what it does)]."""
    pairs = []
    if controls != CONTROL['pointer']:
        pairs += T['panel_keys_walk']
    name = {code: word for word, code in CONTROL.items()}.get(controls)
    pairs += T.get('panel_keys_%s' % name, [])
    return list(zip(pairs[0::2], pairs[1::2]))

CELLS = [(5, 'leave it 5 times'), (10, 'one way only'), (14, 'start'), (16, 'jump to its twin'),
         (15, 'goal: last cell')]


class Layout:
    """The panels and texts drawn into one picture, for the check that every
    text reaching into a panel lies inside the panel's inner border."""

    def __init__(self, c):
        self.c = c
        self.panels = []   # ((x0, y0, x1, y1), border width), ends exclusive
        self.texts = []    # (text, (x0, y0, x1, y1)): the ink, ends exclusive

    def panel(self, box, radius, s, **kw):
        art.panel(self.c, box, radius, s, **kw)
        self.panels.append((box, s))

    def text(self, f, text, x, y, style=0):
        """Bitmap text with its pen at (x, y); its box ends one pixel short of
        the pen's advance (the gap after the last glyph) and at its ink."""
        f.draw(self.c, text, x, y, style)
        self.texts.append((text, (x, y, x + f.width(text) - 1, y + ink_bottom(f, text))))

    def lettering(self, text, px, cx, cy, **kw):
        art.lettering(self.c, text, px, cx, cy, **kw)
        H, W = self.c.shape[:2]
        box = art.lettering_box(W, H, text, px, cx, cy)
        if box:
            self.texts.append((text, box))

    def faults(self):
        """One line per text that reaches into a panel but not inside its
        inner border."""
        out = []
        for text, (tx0, ty0, tx1, ty1) in self.texts:
            for (x0, y0, x1, y1), b in self.panels:
                if tx1 <= x0 or tx0 >= x1 or ty1 <= y0 or ty0 >= y1:
                    continue   # not on this panel
                if tx0 < x0 + b or ty0 < y0 + b or tx1 > x1 - b or ty1 > y1 - b:
                    out.append('"%s" at (%d, %d)-(%d, %d) leaves the inner border '
                               '(%d, %d)-(%d, %d) of its panel'
                               % (text, tx0, ty0, tx1, ty1, x0 + b, y0 + b, x1 - b, y1 - b))
        return out


def split_to_fit(f, text, room):
    """`text` as one line when it fits in `room` pixels, else as the two lines
    of the most even widths, broken at a space."""
    if f.width(text) <= room:
        return [text]
    words = text.split(' ')
    splits = [(' '.join(words[:i]), ' '.join(words[i:])) for i in range(1, len(words))]
    if not splits:
        return [text]
    return list(min(splits, key=lambda ab: max(f.width(ab[0]), f.width(ab[1]))))


def background(p, seed=71):
    W, H, s = p.w, p.h, p.s
    c = art.night(W, H, s, seed, '#141c3c', '#1a1436', '#08060e')
    x, y = P.coords(W, H)
    lattice = ((np.floor(x / (24 * s)) + np.floor(y / (24 * s))) % 2).astype(np.float32)
    P.add_light(c, P.rgb('#6a7ac8'), lattice, 0.025)
    return c


def frame_board(c, p):
    """Bevelled frame around the board square and a shadow under it."""
    H, W = c.shape[:2]
    x0, y0, side = p.board
    s = p.s
    hole = P.mask_rrect(W, H, (x0, y0, x0 + side, y0 + side), 0)
    rim = P.mask_rrect(W, H, (x0 - 6 * s, y0 - 6 * s, x0 + side + 6 * s, y0 + side + 6 * s),
                       5 * s)
    P.shadow(c, rim, 2 * s, 4 * s, 6 * s, 0.6)
    gold = P.vgradient(W, H, [(0, P.rgb('#f0d080')), (0.5, P.rgb('#b8862a')),
                              (1, P.rgb('#7a5210'))])
    P.paint(c, gold, rim)
    P.lit(c, rim, 2 * s, 0.35)
    inner = P.mask_rrect(W, H, (x0 - 2 * s, y0 - 2 * s, x0 + side + 2 * s, y0 + side + 2 * s), 0)
    P.paint(c, P.rgb('#2a1a06'), inner)
    P.paint(c, P.rgb('#05050a'), hole)
    return c


def label_box(fonts, name, x, y, pad):
    f = fonts['verdana10']
    return (x - pad, y, x + f.width(name) + pad, y + f.line)


def buttons(lay, p, fonts):
    """Plates and labels of the restart, quit and undo buttons, and the empty
    plate of the sound switch."""
    c = lay.c
    f = fonts['verdana10']
    s = p.s
    pad = 3 * s if p.tall else s
    for name, (x, y) in p.buttons(f.width).items():
        x0, y0, x1, y1 = label_box(fonts, name, x, y, pad)
        art.plate(c, (max(0, x0), y0 + s, x1, y1 - s), s)
        lay.text(f, name, x, y)
    sw = p.sound_switch()
    if sw and sw[0] == 'left':
        _, x, y = sw
        art.plate(c, (x - pad, y + s, x + f.width(T['sound_off']) + pad, y + f.line - s), s,
                  '#1e3a2a', '#4a8a60')
    elif sw and p.strip_bottom:
        y = sw[1]
        art.plate(c, (p.w - f.width(T['sound_off']) - pad, y + s, p.w, y + f.line - s), s,
                  '#1e3a2a', '#4a8a60')


def ink_bottom(f, text):
    """Lowest row of `text`'s ink below its line top, pixels."""
    bottom = 0
    for ch in text:
        if ch == ' ':
            continue
        gx, gy, gw, gh = f.rect(ch)
        rows = np.nonzero(f.opaque[gy:gy + gh, gx:gx + gw].any(axis=1))[0]
        if len(rows):
            bottom = max(bottom, rows[-1] + 1)
    return bottom


def dpad(c, p, fonts):
    """The on-screen arrows of the touch screen, drawn inside their hit
    rectangles; the left arm keeps clear of the quit label above it."""
    rects = p.arrows()
    if not rects:
        return
    s = p.s
    H, W = c.shape[:2]
    quit_label = T['button_quit']
    quit_at = p.buttons(fonts['verdana10'].width).get(quit_label)
    clear_y = 0
    if quit_at and quit_at[0] < rects['left'][0] + rects['left'][2]:
        clear_y = quit_at[1] + ink_bottom(fonts['verdana10'], quit_label) + 2 * s
    ux, uy, uw, uh = rects['up']
    dx, dy, dw, dh = rects['down']
    lx, ly, lw, lh = rects['left']
    rx, ry, rw, rh = rects['right']
    arm_top = max(ly, clear_y)
    mid = (uy + dy + dh) / 2
    arm_bottom = min(ly + lh, 2 * mid - arm_top)
    vert = P.mask_rrect(W, H, (ux, uy, ux + uw, dy + dh), 6 * s)
    horiz = P.mask_rrect(W, H, (lx, arm_top, rx + rw, arm_bottom), 6 * s)
    pad = np.maximum(vert, horiz)
    P.shadow(c, pad, s, 2 * s, 3 * s, 0.6)
    grad = P.vgradient(W, H, [(uy / H, P.rgb('#5a5a8a')), ((dy + dh) / H, P.rgb('#2a2a4a'))])
    P.paint(c, grad, pad)
    P.lit(c, pad, 2 * s, 0.35)
    hub = P.mask_ellipse(W, H, (ux + uw / 2 - 9 * s, mid - 9 * s, ux + uw / 2 + 9 * s, mid + 9 * s))
    P.paint(c, P.rgb('#1e1e36'), hub, 0.6)
    centres = {'up': (ux + uw / 2, (uy + mid - 9 * s) / 2), 'down': (dx + dw / 2,
                                                                     (mid + 9 * s + dy + dh) / 2),
               'left': ((lx + ux) / 2, mid), 'right': ((ux + uw + rx + rw) / 2, mid)}
    for d, (cx, cy) in centres.items():
        arrow = P.mask_polygon(W, H, tiles.arrow_points(cx, cy, 19 * s, d))
        P.paint(c, P.rgb('#0c0c18'), np.clip(P.blur(arrow, s) * 3, 0, 1))
        P.paint(c, P.rgb('#f4f0ff'), arrow)


def key_legend(lay, p, fonts, x, y, width, step=None):
    """Key names (highlighted) and what they do, one or two lines each."""
    f = fonts['verdana7']
    keys = keys_of(p.controls)
    step = step or f.line
    for key, action in keys:
        if f.width(key + ' ' + action) <= width:
            lay.text(f, key, x, y, 1)
            lay.text(f, action, x + f.width(key + ' '), y)
        else:
            lay.text(f, key, x, y, 1)
            y += step
            lay.text(f, action, x + f.space * 2, y)
        y += step + p.s
    return y


def cell_legend(lay, p, fonts, x, y, icon, step, right):
    """A tile and what it means per row; a text too long for the room left
    of `right` takes two lines beside its tile, and its row grows to hold
    them."""
    f = fonts['verdana7']
    tx = x + icon + 4 * p.s
    gap = step - icon
    for code, text in CELLS:
        lines = split_to_fit(f, text, right - tx)
        row = max(icon, len(lines) * f.line)
        frame = art.tile_frame(0, code, p.s)
        art.place_tile(lay.c, frame, x + icon / 2, y + row / 2, icon, 0, 0, p.s)
        ty = y + (row - len(lines) * f.line) // 2
        for line in lines:
            lay.text(f, line, tx, ty)
            ty += f.line
        y += row + gap
    return y


def gra(p, fonts):
    """The panel picture of the profile's layout. Exits (failing the build)
    when a text reaches into a panel but not inside its inner border."""
    c = background(p)
    lay = Layout(c)
    draw_panel(lay, p, fonts)
    faults = lay.faults()
    if faults:
        sys.exit('gra.jpg of the %dx%d layout: ' % (p.w, p.h) + '; '.join(faults))
    return c


def draw_panel(lay, p, fonts):
    W, H, s = p.w, p.h, p.s
    c = lay.c
    if p.tall:
        frame_board(c, p)
        box = (300 * s, 4 * s, W - 6 * s, H - 6 * s)
        lay.panel(box, 8 * s, s, opacity=0.45)
        buttons(lay, p, fonts)
        x = 310 * s
        lay.lettering('Tessarine', 17 * s, (box[0] + box[2]) / 2, 106 * s, glow_strength=0.3)
        y = key_legend(lay, p, fonts, x, 124 * s, W - x - 10 * s)
        y += 6 * s
        cell_legend(lay, p, fonts, x, y, 16 * s, 18 * s, box[2] - 3 * s)
    elif p.wide:
        x0, y0, side = p.board
        box = (244, 4, W - 4, H - 4)
        lay.panel(box, 8, s, opacity=0.45)
        lay.lettering('Tessarine', 26, (box[0] + box[2]) / 2, 24, glow_strength=0.35)
        y = key_legend(lay, p, fonts, 256, 46, W - 270)
        cell_legend(lay, p, fonts, 256, y + 6, 18, 22, box[2] - 3 * s)
        buttons(lay, p, fonts)
    elif p.strip_right:
        x0 = p.board[2]
        c[:, :x0] *= 0.3
        lay.panel((x0 + 2 * s, 2 * s, W - 2 * s, H - 2 * s), 6 * s, s, opacity=0.5)
        lay.lettering('Tessarine', 13 * s, (x0 + W) / 2, 14 * s, glow_strength=0.3)
        y = key_legend(lay, p, fonts, x0 + 7 * s, 30 * s, W - x0 - 12 * s)
        art.place_tile(c, art.tile_frame(7, 15, s), x0 + 40 * s, y + 40 * s, 36 * s, -8, 0, s)
        art.place_tile(c, art.tile_frame(3, 17, s), x0 + 22 * s, y + 88 * s, 26 * s, 10, 0.3, s)
        art.place_tile(c, art.tile_frame(0, 4, s), x0 + 58 * s, y + 96 * s, 26 * s, -12, 0.3, s)
    elif p.strip_bottom:
        y0 = p.board[2]
        c[:y0] *= 0.3
        # The button labels sit at the strip's edges, where the game tests
        # them: the panel takes the whole strip so they lie inside its border.
        lay.panel((0, y0, W, H), 5 * s, s, opacity=0.35)
        dpad(c, p, fonts)
        buttons(lay, p, fonts)
    else:
        art.lettering(c, 'Tessarine', 40 * s, W / 2, H / 2)
