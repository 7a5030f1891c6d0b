#!/usr/bin/python3
"""Writes the tables of content/ that the game shares with the picture tools
as C++ headers for the game.

make_tables.py --profiles content/profiles --texts content/texts.txt
               --assets content/assets.txt --out DIR

layout_table.h: namespace layout with the struct `screen_layout` (the
profile's name, controls, scale and screen size from its config.tll, then one
field a row of layout.txt: a number is an int, "x,y" a point, words an enum
of the row's words) and `layouts[]`, one a column, "other" last (no profile,
screen 0 x 0); then what every layout shares (content/profiles/common.txt:
a number as a constexpr int, "x,y" as a point, words as `namespace <row>`
with `enum type` counting from 1) and the font spacings
(content/profiles/fonts.txt: a `font_spacing` per font, named font_<name>).

texts.h: namespace text with every text of content/texts.txt, a list as an
array with its length in <name>_count.

assets_table.h: namespace asset with every file of content/assets.txt by its
name (a list as an array with <name>_count; a font as <name>_sheet and
<name>_metrics), packed[], every picture and glyph sheet in the pack's order,
and longest_name, the characters of the longest file name.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gfxlib import tables  # noqa: E402

HEAD = '// Made by the build from %s (tools/gfx/make_tables.py); edit that file.\n'


def cpp_type(field, values):
    """The C++ type of a row, from its values."""
    if all(isinstance(v, int) for v in values):
        return 'int'
    if all(isinstance(v, tuple) for v in values):
        return 'point'
    if all(isinstance(v, str) for v in values):
        return field + '_kind'
    raise ValueError('the row %r mixes kinds of values: %r' % (field, values))


def cpp_value(v, kind):
    if kind == 'int':
        return str(v)
    if kind == 'point':
        x = 'right_edge' if v[0] == 'right' else str(v[0])
        return '{%s, %d}' % (x, v[1])
    return '%s::%s' % (kind, v)


def common_part(path):
    """The shared numbers inside namespace layout, and the word rows as enums
    after it."""
    inside, after = ['\n// %s\n' % os.path.relpath(path)], []
    for name, value in tables.read_common(path).items():
        if isinstance(value, int):
            inside.append('constexpr int %s = %d;\n' % (name, value))
        elif isinstance(value, tuple):
            if not isinstance(value[0], int):
                raise ValueError('%s: the point %r must have a number for x' % (path, name))
            inside.append('constexpr point %s = {%d, %d};\n' % (name, value[0], value[1]))
        else:
            codes = tables.codes({name: value}, name)
            after.append('\nnamespace %s {\nenum type : int { %s };\n}  // namespace %s\n'
                         % (name, ', '.join('%s = %d' % c for c in codes.items()), name))
    return ''.join(inside), ''.join(after)


def fonts_part(path):
    out = ['\n// %s\n' % os.path.relpath(path),
           'struct font_spacing {\n  int space, line;\n};\n']
    for name, f in tables.read_fonts(path).items():
        out.append('constexpr font_spacing font_%s = {%d, %d};\n' % (name, f['space'], f['line']))
    return ''.join(out)


def layout_header(profiles):
    path = os.path.join(profiles, 'layout.txt')
    fields, layouts = tables.read_layouts(path)
    if list(layouts)[-1] != 'other':
        raise ValueError('%s: the last layout must be "other"' % path)
    for name, lay in layouts.items():
        config = os.path.join(profiles, name, 'config.tll')
        c, s, w, h = tables.read_config(config) if name != 'other' else (0, 0, 0, 0)
        lay.update(controls=c, scale=s, screen=(w, h))
    fields = ['controls', 'scale', 'screen'] + fields
    kinds = {f: cpp_type(f, [lay[f] for lay in layouts.values()]) for f in fields}
    out = [HEAD % os.path.relpath(path), '#pragma once\n\nnamespace layout {\n\n',
           'struct point {\n  int x, y;\n};\n',
           '// An x that puts a text against the right edge of the screen.\n',
           'constexpr int right_edge = -1;\n\n']
    for f in fields:
        if kinds[f].endswith('_kind'):
            words = list(dict.fromkeys(lay[f] for lay in layouts.values()))
            out.append('enum class %s { %s };\n' % (kinds[f], ', '.join(words)))
    out.append('\nstruct screen_layout {\n  const char* name;\n')
    for f in fields:
        out.append('  %s %s;\n' % (kinds[f], f))
    out.append('};\n\nconstexpr screen_layout layouts[] = {\n')
    for name, lay in layouts.items():
        cells = ', '.join(cpp_value(lay[f], kinds[f]) for f in fields)
        out.append('    {"%s", %s},\n' % (name, cells))
    out.append('};\n')
    common, enums = common_part(os.path.join(profiles, 'common.txt'))
    out += [common, fonts_part(os.path.join(profiles, 'fonts.txt')),
            '\n}  // namespace layout\n', enums]
    return ''.join(out)


def cpp_string(text):
    return '"%s"' % text.replace('\\', '\\\\').replace('"', '\\"')


def texts_header(path):
    out = [HEAD % os.path.relpath(path), '#pragma once\n\nnamespace text {\n\n']
    for name, value in tables.read_texts(path).items():
        if isinstance(value, list):
            out.append('constexpr const char* %s[] = {\n' % name)
            out += ['    %s,\n' % cpp_string(v) for v in value]
            out.append('};\nconstexpr int %s_count = %d;\n' % (name, len(value)))
        else:
            out.append('constexpr const char* %s = %s;\n' % (name, cpp_string(value)))
    out.append('\n}  // namespace text\n')
    return ''.join(out)


def assets_header(path):
    out = [HEAD % os.path.relpath(path), '#pragma once\n\nnamespace asset {\n\n']
    longest = 0
    for kind, name, files in tables.read_assets(path):
        if kind == 'font':
            face = files[0]
            out.append('constexpr const char* %s_sheet = "%s.bmp";\n' % (name, face))
            out.append('constexpr const char* %s_metrics = "%s.txt";\n' % (name, face))
            longest = max(longest, len(face) + 4)
        elif len(files) == 1:
            out.append('constexpr const char* %s = %s;\n' % (name, cpp_string(files[0])))
        else:
            out.append('constexpr const char* %s[] = {%s};\n'
                       % (name, ', '.join(cpp_string(f) for f in files)))
            out.append('constexpr int %s_count = %d;\n' % (name, len(files)))
        longest = max([longest] + [len(f) for f in files])
    packed = tables.asset_files(tables.read_assets(path), 'font', 'picture')
    out.append('\n// Every picture and glyph sheet above, in the pack\'s order.\n')
    out.append('constexpr const char* packed[] = {%s};\n' % ', '.join(cpp_string(f) for f in packed))
    out.append('constexpr int packed_count = %d;\n' % len(packed))
    out.append('\n// Characters of the longest file name above.\n')
    out.append('constexpr int longest_name = %d;\n' % longest)
    out.append('\n}  // namespace asset\n')
    return ''.join(out)


def write_if_changed(path, text):
    """Leaves an unchanged header alone, so nothing rebuilds for nothing."""
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    with open(path, 'w', newline='\n') as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--profiles', required=True)
    ap.add_argument('--texts', required=True)
    ap.add_argument('--assets', required=True)
    ap.add_argument('--out', required=True)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    try:
        write_if_changed(os.path.join(args.out, 'layout_table.h'), layout_header(args.profiles))
        write_if_changed(os.path.join(args.out, 'texts.h'), texts_header(args.texts))
        write_if_changed(os.path.join(args.out, 'assets_table.h'), assets_header(args.assets))
    except (OSError, ValueError) as e:
        sys.exit(str(e))


if __name__ == '__main__':
    main()
