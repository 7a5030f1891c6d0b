# Every text the game draws, by font, so the glyph sheets can be checked to
# cover them and the help pages to fit their pages.

MENU = ["New game", "Continue", "How to play", "Options", "Credits", "Exit"]
NEW_GAME_QUESTION = [" ", "ARE YOU SURE???", " ", "/", " ", "Your saved game", "will be lost."]
ANSWERS = ["YES", "NO"]
IN_GAME_QUESTION = ["Restart level", "Save & Quit", "ARE YOU SURE???", " ", "/", " "]
CREDITS = ["CREDITS:", "programming, gfx,", "msx, sfx,", "level design", "BY",
           "the Tessarine team", " ", " "]
BUTTONS = ["Restart", "Save & Quit", "Undo", "Sound On", "Sound Off"]
OPTIONS = ["Music Vol:", "Sfx Vol:", "FullScreen:", "Fade effects", "<", ">", "YES", "NO",
           "0", "1", "2", "3", "4", "5", "6", "7", "8"]
POINTER = ["_", "X"]

PAGE1 = ('Your aim is to clear all the cells. You begin each level on the cell "start" and '
         'finish on the cell "goal". You can enter the field "goal" only after destroying all '
         'cells on the board. The number you can see on some cells shows how many times you '
         'must visit it to destroy the cell. (eg. leaving the cell with the number "4" makes '
         'it turn into "3"). On some cells you can see the arrows.  ')
PAGE2 = ('When you are in the "arrow cell" you can move only in the direction the arrow shows. '
         'When you leave that cell it will be destroyed. The last type of cells are teleports, '
         'which are in pairs - one of it will immediately send you to the second teleport cell '
         '(they work only once).')
_RULE = "Keys:  ----------------     "
KEY_HELP = {
    1: _RULE + "Hard1 - restart  Hard2 - minimize game  Hard3 - save&quit  Hard4 - sound off",
    2: _RULE + "1 - restart  3 - save&quit  7 - minimize game  9 - sound off  0 - undo move",
    3: _RULE + "A - restart  START - save&quit  B - sound off  X - undo move",
    4: _RULE + "` - minimize game  R - restart level  Q - save&quit  U - undo move",
    5: _RULE + "Triangle - restart  Circle - save&quit  Square - sound off",
}
PAGE_BOTTOM = ["Click on the screen or press any", "button key to continue"]

BY_FONT = {
    'verdana12': MENU + NEW_GAME_QUESTION + ANSWERS + IN_GAME_QUESTION + CREDITS + ["Exit"],
    'verdana10': BUTTONS + OPTIONS,
    'verdana7': [PAGE1, PAGE2, *KEY_HELP.values(), *PAGE_BOTTOM, *POINTER],
    'bravo80': [str(n) for n in range(1, 81)],
}

assert len(PAGE1) == 388 and len(PAGE2) == 277


def characters(font):
    """The characters a font must have a glyph for (the space needs none)."""
    return sorted(set(''.join(BY_FONT[font])) - {' '})
