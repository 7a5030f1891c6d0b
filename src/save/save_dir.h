// Where opt.tll and cont.tll live: the portable media folder, or the player's
// own directory ($XDG_DATA_HOME/tessarine/ or ~/.local/share/tessarine/),
// made with mode 700 on the first save. Without a usable one the game keeps
// its progress in memory for the run.
#pragma once
#include <cstddef>
#include <string>

// Longest save directory accepted, in characters. It leaves room in the save
// writer's 512-byte path buffers for a file name and a temporary suffix; a
// longer one is refused, never cut.
constexpr int save_dir_max = 255;

// Why `dir` is refused as a save directory when longer than save_dir_max.
std::string save_dir_too_long(const std::string& dir);

// The player's save directory from the values of XDG_DATA_HOME and HOME
// (either may be null): "$XDG_DATA_HOME/tessarine/" when that is an absolute
// path, else "$HOME/.local/share/tessarine/" when HOME is absolute. Sets *dir,
// and *base to the part that must already exist (the rest is made on the
// first save), and returns true. Returns false with *why saying what is
// wrong: no usable variable, or a directory longer than save_dir_max.
bool user_save_dir(const char* xdg_data_home, const char* home, std::string* dir,
                   std::string* base, std::string* why);

// Sets save_dir to `dir` for this run. A non-empty `base` (a leading part of
// dir, or dir itself) means the directory is checked on the first save, and
// the directories of it below `base` are made then.
void use_save_dir(const std::string& dir, const std::string& base);
// Leaves the run without a save directory: one line on standard error says
// why, save_dir becomes empty, later saves are skipped and reads find nothing.
void drop_save_dir(const std::string& why);
// Called before each save. True when save_dir can take the file: the first
// call after use_save_dir makes the missing directories (mode 700) and checks
// the directory is writable. A directory that cannot be written but holds a
// save file that can is kept (its files are saved in place; when only one of
// them can be, one line says which). When nothing can be saved there the
// save directory is dropped with one message naming it. False when there is
// no save directory.
bool save_dir_ready();
// True once after the save directory was dropped (by drop_save_dir), so the
// player can be told on screen; false again until the next drop.
bool take_saves_off_notice();
// Writes `text` as the file `name` of the save directory through the atomic
// writer (core/files.h), after save_dir_ready(). Returns false when nothing
// was written: without a save directory, or on a failure, which keeps the old
// file, is said in one line and is noted for the on-screen notice.
bool save_file(const char* name, const char* text);
// Reads the file `name` of the save directory into `text`. Returns 0 when
// there is no save directory or no such file, 1 when read, and -1, with the
// fault in `why`, for a file larger than `limit` bytes.
int read_save_file(const char* name, std::size_t limit, std::string& text, std::string& why);
// Called when a save into the save directory failed (the writer said why on
// standard error), so the player can be told on screen.
void note_failed_save();
// True once after a save failed (by note_failed_save); false again until the
// next failure.
bool take_failed_save_notice();
