// The layout of the configured screen: where the scenes put things, from the
// table of content/profiles/layout.txt that the picture tools read too.
#pragma once
#include "layout_table.h"

// The layout made for the configured screen size, or "other".
const layout::screen_layout& screen_layout();
