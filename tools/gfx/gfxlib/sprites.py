# The colour-keyed sprites: the marker ja.bmp (20 frames of 24 x scale, five
# to a row: walking right, left, down, up) and particle.bmp (6 frames of
# 5 x scale, faint dots for the bursts over left cells).
import numpy as np

from . import paint as P
from . import tables

CELL = tables.read_common()['cell']   # a marker frame's side, pixels at scale 1

DIRECTIONS = ('right', 'left', 'down', 'up')
LOOK = {'right': (1, 0), 'left': (-1, 0), 'down': (0, 1), 'up': (0, -1)}
# Per frame of a step: lift (pixels at scale 1), width and height factors,
# foot swing. The game shows frame 0 at rest and at a step's start, 1 in the
# middle and 2 on arrival (kept while the marker rests).
POSES = ((0.0, 1.0, 1.0, 0), (-2.0, 0.93, 1.08, 1), (0.0, 1.0, 1.0, 0),
         (-1.0, 0.97, 1.04, -1), (0.5, 1.06, 0.95, 0))

BODY = P.rgb('#ff5d5d')
BODY_LIGHT = P.rgb('#ffb0a0')
BODY_DARK = P.rgb('#b8203a')
OUTLINE = P.rgb('#1c0610')


def marker_frame(s, direction, pose):
    S = CELL * s
    lift, fx, fy, swing = POSES[pose]
    lx, ly = LOOK[direction]
    cx, cy = S / 2, S / 2 + 1.5 * s + lift * s
    rx, ry = 7.9 * s * fx, 7.9 * s * fy
    c = P.canvas(S, S, OUTLINE)
    feet = np.zeros((S, S), np.float32)
    foot_y = S / 2 + 8.8 * s
    for side in (-1, 1):
        off = swing * side * 1.5 * s
        fx0 = cx + side * 4.2 * s + (lx * 1.5 * s)
        feet = np.maximum(feet, P.mask_ellipse(S, S, (fx0 - 2.6 * s + off, foot_y - 1.7 * s,
                                                      fx0 + 2.6 * s + off, foot_y + 1.7 * s)))
    body = P.mask_ellipse(S, S, (cx - rx, cy - ry, cx + rx, cy + ry))
    x, y = P.coords(S, S)
    shade_t = np.clip(((x - cx) * 0.6 + (y - cy)) / (rx + ry) + 0.5, 0, 1)
    fill = P.ramp(shade_t, [(0, BODY_LIGHT), (0.45, BODY), (1, BODY_DARK)])
    solid = np.maximum(body, feet)
    outline = np.clip(P.blur(solid, 0.8 * s) * 3, 0, 1)
    outline = np.maximum(outline, solid)
    P.paint(c, BODY_DARK * 0.8, feet)
    P.paint(c, fill, body)
    # shine
    P.paint(c, P.rgb('#fff4ee'), P.mask_ellipse(S, S, (cx - rx * 0.62, cy - ry * 0.72,
                                                        cx - rx * 0.18, cy - ry * 0.38)), 0.85)
    # eyes look the way the marker walks
    ex, ey = cx + lx * 2.6 * s, cy - 1.2 * s + ly * 2.2 * s
    spread = 3.1 * s if lx == 0 else 2.7 * s
    for side in (-1, 1):
        ox = ex + side * spread
        white = P.mask_ellipse(S, S, (ox - 2.1 * s, ey - 2.7 * s, ox + 2.1 * s, ey + 2.7 * s))
        P.paint(c, OUTLINE, np.clip(P.blur(white, 0.5 * s) * 2, 0, 1))
        P.paint(c, P.rgb('#ffffff'), white)
        px, py = ox + lx * 0.9 * s, ey + ly * 1.1 * s
        pupil = P.mask_ellipse(S, S, (px - 1.2 * s, py - 1.6 * s, px + 1.2 * s, py + 1.6 * s))
        P.paint(c, P.rgb('#120810'), pupil)
    # cheeks
    for side in (-1, 1):
        ox = cx + side * 5.2 * s + lx * 1.5 * s
        oy = cy + 2.8 * s
        if (lx == 0) or side == lx or True:
            P.paint(c, P.rgb('#ff9aa8'), P.mask_ellipse(S, S, (ox - 1.4 * s, oy - 0.8 * s,
                                                               ox + 1.4 * s, oy + 0.8 * s)), 0.6)
    return c, outline


def marker_sheet(s):
    """ja.bmp as a paletted picture: rows right, left, down, up."""
    S = CELL * s
    c = np.zeros((4 * S, 5 * S, 3), np.float32)
    opaque = np.zeros((4 * S, 5 * S), np.float32)
    for row, d in enumerate(DIRECTIONS):
        for k in range(5):
            f, m = marker_frame(s, d, k)
            c[row * S:(row + 1) * S, k * S:(k + 1) * S] = f
            opaque[row * S:(row + 1) * S, k * S:(k + 1) * S] = m
    return P.paletted(c, opaque, 200)


def particle_sheet(s):
    """particle.bmp: six small pale shapes, drawn half transparent by the game."""
    F = 5 * s
    c = np.zeros((F, 6 * F, 3), np.float32)
    opaque = np.zeros((F, 6 * F), np.float32)
    tints = ['#fff6d0', '#ffffff', '#ffe8a0', '#e8f4ff', '#fff0c0', '#ffffff']
    for i in range(6):
        x, y = P.coords(F, F)
        dx, dy = x - F / 2, y - F / 2
        r = np.hypot(dx, dy) / (F / 2)
        if i == 0:
            m = r < 0.45
        elif i == 1:
            m = r < 0.75
        elif i == 2:
            m = (np.abs(dx) + np.abs(dy)) < F * 0.42
        elif i == 3:
            m = (np.minimum(np.abs(dx), np.abs(dy)) < F * 0.1) & (r < 0.95)
        elif i == 4:
            m = r < 0.3
        else:
            m = ((np.abs(np.abs(dx) - np.abs(dy)) < F * 0.15) & (r < 0.9)) | (r < 0.3)
        col = np.clip(P.rgb(tints[i]) * (1.05 - 0.35 * r)[..., None], 0, 1)
        c[:, i * F:(i + 1) * F] = col
        opaque[:, i * F:(i + 1) * F] = m
    opaque[0, 0] = 0
    return P.paletted(c, opaque, 64)
