# The eight level groups' looks: the tile material and colours, the accent of
# the arrow tiles, and the backdrop behind the board.
from dataclasses import dataclass

import numpy as np

from . import paint as P


@dataclass(frozen=True)
class Theme:
    group: int
    name: str
    material: str      # texture of the tile plates
    plate: str         # plate colour (light)
    plate_deep: str    # plate colour of the highest numbers
    digit: str         # engraved digit colour
    accent: str        # arrow tiles
    gap: str           # between tiles, close to the backdrop's dark tone
    backdrop: str      # backdrop painter


THEMES = (
    Theme(1, 'Garden', 'sandstone', '#efdcb0', '#d9b37a', '#4a2c12', '#5aa04a', '#0d2410',
          'garden'),
    Theme(2, 'Lagoon', 'shell', '#f3e6dc', '#e3bfae', '#3b1f2a', '#e0705a', '#06203a',
          'lagoon'),
    Theme(3, 'Dunes', 'clay', '#f0c890', '#d99a5c', '#3e1a08', '#8a5ad0', '#2a1230',
          'dunes'),
    Theme(4, 'Glacier', 'ice', '#e6f4fb', '#a9d3ea', '#0f3656', '#2f82c8', '#061c2c',
          'glacier'),
    Theme(5, 'Autumn', 'wood', '#e9c48e', '#c98f52', '#3a1d08', '#c0402a', '#1e0e06',
          'autumn'),
    Theme(6, 'Embers', 'slate', '#c9c8c6', '#9c9896', '#1a1410', '#e8642a', '#0c0606',
          'embers'),
    Theme(7, 'Amethyst', 'jade', '#bfe8cf', '#79c29c', '#0e3322', '#b04ad8', '#160a24',
          'amethyst'),
    Theme(8, 'Starlight', 'metal', '#e2e6ee', '#b4bccc', '#161c2e', '#d9a838', '#04050e',
          'starlight'),
)


def material(kind, w, h, base, s, seed):
    """Plate texture: an RGB image around `base` (float triple)."""
    x, y = P.coords(w, h)
    n1 = P.noise(w, h, 6 * s, seed, 3)
    g = P.grain(w, h, seed + 1)
    c = np.empty((h, w, 3), np.float32)
    c[:] = base
    if kind == 'sandstone':
        v = 0.92 + 0.12 * n1 + 0.05 * (g - 0.5)
        bands = 0.03 * np.sin(y / (3.0 * s) + n1 * 4)
        c *= (v + bands)[..., None]
    elif kind == 'shell':
        swirl = np.sin((x + y * 0.6) / (2.2 * s) + n1 * 6)
        c *= (0.95 + 0.05 * swirl + 0.06 * n1)[..., None]
        c += P.rgb('#ffd6e0') * (0.04 * (swirl > 0.7))[..., None]
    elif kind == 'clay':
        v = 0.9 + 0.12 * n1 + 0.1 * (g > 0.93) - 0.08 * (g < 0.05)
        c *= v[..., None]
    elif kind == 'ice':
        streak = P.noise(w, h, 3 * s, seed + 2, 2)
        c *= (0.9 + 0.12 * n1)[..., None]
        c += (0.12 * np.clip((streak - 0.6) * 4, 0, 1))[..., None]
    elif kind == 'wood':
        grain_line = np.sin((x * 0.15 + n1 * 5.0) * 6.0 / s)
        c *= (0.9 + 0.07 * grain_line + 0.04 * (g - 0.5))[..., None]
    elif kind == 'slate':
        layers = P.noise(w * 4, h, 5 * s, seed + 3, 3)[:, ::4]
        c *= (0.86 + 0.18 * layers + 0.04 * (g - 0.5))[..., None]
    elif kind == 'jade':
        vein = np.abs(np.sin(n1 * 9))
        c *= (0.9 + 0.08 * n1 + 0.07 * (vein > 0.9))[..., None]
    elif kind == 'metal':
        brushed = P.noise(w * 6, h, 4 * s, seed + 4, 2)[:, ::6]
        c *= (0.86 + 0.1 * brushed + 0.08 * (1 - y / h))[..., None]
    return np.clip(c, 0, 1)
