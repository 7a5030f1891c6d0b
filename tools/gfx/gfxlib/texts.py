# Every text the game draws, from content/texts.txt (the game's own texts.h
# is made from the same file), by font, so the glyph sheets can be checked to
# cover them and the help pages to fit their pages.
import os

from . import tables

TEXTS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'content',
                          'texts.txt')
T = tables.read_texts(TEXTS_FILE)

MENU = [T[n] for n in ('menu_new_game', 'menu_continue', 'menu_how_to_play', 'menu_options',
                       'menu_credits', 'menu_exit')]
NEW_GAME_QUESTION = T['new_game_question']
ANSWERS = [T['yes'], T['no']]
IN_GAME_QUESTION = T['restart_question'] + T['quit_question']
CREDITS = T['credits']
BUTTONS = [T[n] for n in ('button_restart', 'button_quit', 'button_undo', 'sound_on', 'sound_off')]
OPTIONS = [T[n] for n in ('options_music', 'options_effects', 'options_full_screen',
                          'options_fade', 'options_less', 'options_more')] + ANSWERS + \
    [str(n) for n in range(9)]
POINTER = [T['pointer_minimize'], T['pointer_close']]
SAVE_NOTICES = [T['saves_off'], T['save_failed']]

PAGE1 = T['rules_page1']
PAGE2 = T['rules_page2']
KEY_HELP = {n: text for n, text in enumerate(T['key_help'], 1)}
PAGE_BOTTOM = T['page_bottom']
PANEL_KEYS = [t for n, texts in T.items() if n.startswith('panel_keys_') for t in texts]

BY_FONT = {
    'verdana12': MENU + NEW_GAME_QUESTION + ANSWERS + IN_GAME_QUESTION + CREDITS +
    [T['options_exit']],
    'verdana10': BUTTONS + OPTIONS,
    'verdana7': [PAGE1, PAGE2, *KEY_HELP.values(), *PAGE_BOTTOM, *POINTER, *PANEL_KEYS, *SAVE_NOTICES],
    'bravo80': [str(n) for n in range(1, 81)],
}


def characters(font):
    """The characters a font must have a glyph for (the space needs none)."""
    return sorted(set(''.join(BY_FONT[font])) - {' '})
