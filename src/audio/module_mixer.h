// SDL_mixer plays the modules through libmikmod and sets it up with its
// high-quality mixer: every voice mixed at four times the output rate in
// 64-bit arithmetic, 21 to 32 million instructions per second of music on a
// 32-bit ARM9. libmikmod's standard mixer, interpolating as well, plays the
// same notes for about a tenth of that. The one piece that knows libmikmod.
#pragma once

// Chooses libmikmod's mixer for the modules, interpolating either way: the
// high-quality one (SDL_mixer's own choice) or the standard one. Call right after the
// mixer opened, before any module loads; does nothing when it is not open.
void choose_module_mixer(bool high_quality);
