// The board picture that play frames reuse.
#include "gfx/board_picture.h"

board_picture kept_board;
