# The device profiles and, for each, where the game puts things on its screen
# (content/profiles/layout.txt and common.txt, which the game reads too;
# pixels at scale 1 times `s`): the board, the panel buttons, the pages, so
# the pictures leave room for them.
from dataclasses import dataclass, field

from . import tables
from .texts import T

COMMON = tables.read_common()
CONTROL = tables.codes(COMMON, 'control')   # control type name -> config.tll's code


@dataclass(frozen=True)
class Profile:
    name: str
    controls: int
    s: int        # layout scale
    w: int        # screen width, pixels
    h: int        # screen height, pixels
    layout: dict = field(default_factory=dict, compare=False)  # its column of layout.txt

    @property
    def tall(self):          # the 600-high layout with the side panel
        return self.layout['panel'] == 'column'

    @property
    def wide(self):          # 480 x 272: the panel right of and under the board
        return self.layout['panel'] == 'beside'

    @property
    def strip_right(self):   # 320 x 240: panel strip right of the board
        return self.layout['panel'] == 'right_strip'

    @property
    def strip_bottom(self):  # 240 x 320: panel strip below the board
        return self.layout['panel'] == 'bottom_strip'

    @property
    def cell(self):
        return COMMON['cell'] * self.s

    @property
    def board(self):
        """Top-left pixel of the board and its side, pixels."""
        x, y = self.layout['board']
        return x * self.s, y * self.s, COMMON['board_side'] * self.s

    @property
    def end_border_x(self):
        """x of the right copy of the end-scene border strip."""
        return self.layout['end_border_x'] * self.s

    @property
    def end_border_w(self):
        """Width of the border strip: it ends at the screen's right edge."""
        return self.layout['end_border_w'] * self.s

    def help_page(self):
        """The rules pages' text: left, right and top edges, pixels."""
        s = self.s
        return self.layout['help_left'] * s, self.layout['help_right'] * s, self.layout['help_top'] * s

    def _spot(self, at, text, width):
        x, y = at
        if x == 'right':
            return self.w - width(text) - COMMON['right_edge_gap'] * self.s, y * self.s
        return x * self.s, y * self.s

    def buttons(self, width):
        """In-game button label positions: name -> (x, y) pixels, for the
        buttons whose labels the panel picture shows, as the game places
        them; `width(text)` measures a label in the panel buttons' font.
        Buttons over the board (320 x 240, square) are left out."""
        if not self.layout['button_plates']:
            return {}
        return {name: self._spot(self.layout[key], name, width) for name, key in
                ((T['button_restart'], 'restart'), (T['button_quit'], 'quit'),
                 (T['button_undo'], 'undo'))}

    def sound_switch(self):
        """Where the game draws "Sound On"/"Sound Off": ('left', x, y) or
        ('right', y), or None without a switch."""
        if self.controls not in (CONTROL['pointer'], CONTROL['keyboard']):
            return None
        x, y = self.layout['sound']
        if x == 'right':
            return ('right', y * self.s)
        return ('left', x * self.s, y * self.s)

    def arrows(self):
        """On-screen arrows of the pointer device: dir -> (x, y, w, h)."""
        if self.controls != CONTROL['pointer']:
            return {}
        s = self.s
        w, h = COMMON['arrow_size']
        return {d: (x * s, y * s, w * s, h * s) for d in ('down', 'up', 'right', 'left')
                for x, y in [COMMON['arrow_' + d]]}


def load_profile(name, config_path, layout_path):
    """The profile named `name` from its config.tll (controls, scale, width,
    height) and its column of the layout table."""
    c, s, w, h = tables.read_config(config_path)
    _, layouts = tables.read_layouts(layout_path)
    return Profile(name, c, s, w, h, layouts.get(name, layouts['other']))
