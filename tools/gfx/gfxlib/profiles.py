# The device profiles and, for each, where the game puts things on its screen
# (pixels at scale 1 times `s`): the board, the panel buttons, the menus and
# the pages, so the pictures leave room for them.
from dataclasses import dataclass


@dataclass(frozen=True)
class Profile:
    name: str
    controls: int
    s: int        # layout scale
    w: int        # screen width, pixels
    h: int        # screen height, pixels

    @property
    def tall(self):          # the 600-high layout with the side panel
        return self.h == 600

    @property
    def wide(self):          # 480 x 272
        return self.h == 272 and self.w == 480

    @property
    def strip_right(self):   # 320 x 240: panel strip right of the board
        return self.w == 320 and self.h == 240

    @property
    def strip_bottom(self):  # 240 x 320 * scale: panel strip below the board
        return self.h == 320 * self.s

    @property
    def square(self):        # 240 * scale square: the board fills the screen
        return self.h == 240 * self.s and self.w == 240 * self.s

    @property
    def cell(self):
        return 24 * self.s

    @property
    def board(self):
        """Top-left pixel of the board and its side, pixels."""
        o = 60 if self.tall else 0
        return o, o, 240 * self.s

    @property
    def text_x(self):
        """Left edge of the menus, credits and options labels (scale 1)."""
        return 80 if (self.tall or self.wide) else 40

    @property
    def end_border_x(self):
        """x of the right copy of the end-scene border strip."""
        x = 224 * self.s
        if self.tall:
            x = 800 - 16 * self.s
        if self.w == 320:
            x = 320 - 13 * self.s
        return x

    @property
    def end_border_w(self):
        """Width of the border strip: it ends at the screen's right edge."""
        return 13 * self.s if self.w == 320 else 16 * self.s

    def buttons(self, width):
        """In-game button label positions: name -> (x, y) pixels, for the
        buttons whose labels the panel picture shows, as the game places
        them; `width(text)` measures a label in font_verdana10. Buttons over
        the board (320 x 240, square) are left out."""
        s = self.s
        if self.tall:
            return {'Restart': (310 * s, 10 * s), 'Save & Quit': (310 * s, 30 * s),
                    'Undo': (310 * s, 50 * s)}
        if self.h == 240 * s:
            return {}
        out = {'Restart': (s, 241 * s), 'Save & Quit': (s, 257 * s), 'Undo': (s, 305 * s)}
        if self.h == 272 and self.w == 480:   # undo beside restart, under the board
            out['Undo'] = (120 * s, 241 * s)
        if self.h == 320 * s and self.w == 240 * s:   # quit clear of the arrows
            out['Save & Quit'] = (self.w - width('Save & Quit') - s, 241 * s)
        return out

    def sound_switch(self):
        """Where the game draws "Sound On"/"Sound Off": ('left', x, y) or
        ('right', y), or None without a switch."""
        s = self.s
        if self.controls not in (1, 4):
            return None
        if self.tall:
            return ('left', 310 * s, 70 * s)
        if self.h == 240 * s:
            return ('right', self.h - 15 * s)
        return ('right', 305 * s)

    def arrows(self):
        """On-screen arrows of the pointer device: dir -> (x, y, w, h)."""
        if self.controls != 1:
            return {}
        s = self.s
        return {d: (x * s, y * s, 58 * s, 32 * s) for d, (x, y) in
                {'down': (88, 283), 'up': (88, 249), 'right': (147, 265),
                 'left': (29, 265)}.items()}


def load_profile(name, config_path):
    """The profile named `name` from its config.tll (controls, scale, width,
    height)."""
    with open(config_path) as f:
        c, s, w, h = (int(v) for v in f.read().split()[:4])
    return Profile(name, c, s, w, h)
