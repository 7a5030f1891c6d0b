# gra.jpg, the gameplay background of each layout: the side panel of the
# 600-high screen, the right strip of 320 x 240, the bottom strip of the
# 320-high touch screen with its on-screen arrows, the whole 480 x 272
# background. Button labels are drawn with the game's own glyph sheet exactly
# where the game tests their hit rectangles; the sound switch gets an empty
# plate, since the game writes "Sound On"/"Sound Off" itself.
import numpy as np

from . import art
from . import paint as P
from . import tiles

KEYS = {   # the key help of each device type, as the panel shows it
    1: [('Hard1', 'restart'), ('Hard2', 'minimize'), ('Hard3', 'save & quit'),
        ('Hard4', 'sound off')],
    3: [('A', 'restart'), ('START', 'save & quit'), ('B', 'sound off'), ('X', 'undo move')],
    4: [('R', 'restart level'), ('Q', 'save & quit'), ('U', 'undo move'), ('`', 'minimize')],
    5: [('Triangle', 'restart'), ('Circle', 'save & quit'), ('Square', 'sound off')],
}
CELLS = [(5, 'leave it 5 times'), (10, 'one way only'), (14, 'start'), (16, 'jump to its twin'),
         (15, 'goal: last cell')]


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


def buttons(c, p, fonts):
    """Plates and labels of the restart, quit and undo buttons, and the empty
    plate of the sound switch."""
    f = fonts['verdana10']
    s = p.s
    pad = 3 * s if p.tall else s
    for name, (x, y) in p.buttons(f.width).items():
        x0, y0, x1, y1 = label_box(fonts, name, x, y, pad)
        art.plate(c, (max(0, x0), y0 + s, x1, y1 - s), s)
        f.draw(c, name, x, y)
    sw = p.sound_switch()
    if sw and sw[0] == 'left':
        _, x, y = sw
        art.plate(c, (x - pad, y + s, x + f.width('Sound Off') + pad, y + f.line - s), s,
                  '#1e3a2a', '#4a8a60')
    elif sw and p.strip_bottom:
        y = sw[1]
        art.plate(c, (p.w - f.width('Sound Off') - pad, y + s, p.w, y + f.line - s), s,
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
    quit_at = p.buttons(fonts['verdana10'].width).get('Save & Quit')
    clear_y = 0
    if quit_at and quit_at[0] < rects['left'][0] + rects['left'][2]:
        clear_y = quit_at[1] + ink_bottom(fonts['verdana10'], 'Save & Quit') + 2 * s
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


def key_legend(c, p, fonts, x, y, width, step=None):
    """Key names (highlighted) and what they do, one or two lines each."""
    f = fonts['verdana7']
    keys = KEYS.get(p.controls, [])
    if p.controls != 1:
        keys = [('Arrows', 'walk')] + keys
    step = step or f.line
    for key, action in keys:
        if f.width(key + ' ' + action) <= width:
            f.draw(c, key, x, y, 1)
            f.draw(c, action, x + f.width(key + ' '), y)
        else:
            f.draw(c, key, x, y, 1)
            y += step
            f.draw(c, action, x + f.space * 2, y)
        y += step + p.s
    return y


def cell_legend(c, p, fonts, x, y, icon, step):
    f = fonts['verdana7']
    for code, text in CELLS:
        frame = art.tile_frame(0, code, p.s)
        art.place_tile(c, frame, x + icon / 2, y + icon / 2, icon, 0, 0, p.s)
        f.draw(c, text, x + icon + 4 * p.s, y + (icon - f.line) // 2)
        y += step
    return y


def gra(p, fonts):
    W, H, s = p.w, p.h, p.s
    c = background(p)
    if p.tall:
        frame_board(c, p)
        art.panel(c, (300 * s, 4 * s, W - 6 * s, H - 6 * s), 8 * s, s, opacity=0.45)
        buttons(c, p, fonts)
        x = 310 * s
        art.lettering(c, 'Tessarine', 17 * s, (300 * s + W - 6 * s) / 2, 106 * s, glow_strength=0.3)
        y = key_legend(c, p, fonts, x, 124 * s, W - x - 10 * s)
        y += 6 * s
        cell_legend(c, p, fonts, x, y, 16 * s, 20 * s)
    elif p.wide:
        x0, y0, side = p.board
        art.panel(c, (244, 4, W - 4, H - 4), 8, s, opacity=0.45)
        art.lettering(c, 'Tessarine', 26, (244 + W - 4) / 2, 24, glow_strength=0.35)
        y = key_legend(c, p, fonts, 256, 46, W - 270)
        cell_legend(c, p, fonts, 256, y + 6, 18, 22)
        buttons(c, p, fonts)
    elif p.strip_right:
        x0 = 240 * s
        c[:, :x0] *= 0.3
        art.panel(c, (x0 + 2 * s, 2 * s, W - 2 * s, H - 2 * s), 6 * s, s, opacity=0.5)
        art.lettering(c, 'Tessarine', 13 * s, (x0 + W) / 2, 14 * s, glow_strength=0.3)
        y = key_legend(c, p, fonts, x0 + 7 * s, 30 * s, W - x0 - 12 * s)
        art.place_tile(c, art.tile_frame(7, 15, s), x0 + 40 * s, y + 40 * s, 36 * s, -8, 0, s)
        art.place_tile(c, art.tile_frame(3, 17, s), x0 + 22 * s, y + 88 * s, 26 * s, 10, 0.3, s)
        art.place_tile(c, art.tile_frame(0, 4, s), x0 + 58 * s, y + 96 * s, 26 * s, -12, 0.3, s)
    elif p.strip_bottom:
        y0 = 240 * s
        c[:y0] *= 0.3
        art.panel(c, (s, y0 + s, W - s, H - s), 5 * s, s, opacity=0.35)
        dpad(c, p, fonts)
        buttons(c, p, fonts)
    else:
        art.lettering(c, 'Tessarine', 40 * s, W / 2, H / 2)
    return c
