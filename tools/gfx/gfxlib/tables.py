# Reading the tables of content/ that the game and the picture tools share:
# the screen layouts (content/profiles/layout.txt), what every layout shares
# (content/profiles/common.txt), the font spacings (content/profiles/fonts.txt),
# the texts (content/texts.txt) and the media files by name (content/assets.txt,
# read by the sound tools too). make_tables.py writes them as C++ headers for
# the game.
import os

PROFILES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'content',
                            'profiles')


def _value(word):
    """A cell of the layout table: an int, a point (x, y) with x possibly
    'right', or a word."""
    if ',' in word:
        x, y = word.split(',')
        return (x if x == 'right' else int(x), int(y))
    if word.lstrip('-').isdigit():
        return int(word)
    return word


def _lines(path):
    """The table's rows as lists of words, without comments and blank lines."""
    with open(path) as f:
        return [line.split() for line in f if line.strip() and not line.startswith('#')]


def read_columns(path, head):
    """A table whose first row, named `head`, names its columns: ([row names
    in order], {column name: {row name: value}}), columns in the file's order
    (a dict keeps it)."""
    names, fields, columns = None, [], {}
    for field, *cells in _lines(path):
        if names is None:
            if field != head:
                raise ValueError('%s: the first row must be %r, naming the columns' % (path, head))
            names = cells
            continue
        if len(cells) != len(names):
            raise ValueError('%s: the row %r has %d cells for %d columns'
                             % (path, field, len(cells), len(names)))
        fields.append(field)
        for name, cell in zip(names, cells):
            columns.setdefault(name, {})[field] = _value(cell)
    if not columns:
        raise ValueError('%s holds no column' % path)
    return fields, columns


def read_layouts(path):
    """The layout table: ([field names in order], {layout name: {field: value}})."""
    return read_columns(path, 'layout')


def read_fonts(path=os.path.join(PROFILES_DIR, 'fonts.txt')):
    """The font spacings: {font name: {'space': n, 'line': n}}."""
    return read_columns(path, 'font')[1]


def read_common(path=os.path.join(PROFILES_DIR, 'common.txt')):
    """What every layout shares: {name: int, point, or list of words}, in the
    file's order. A list of words names the codes 1, 2, ..."""
    common = {}
    for name, *cells in _lines(path):
        if not cells:
            raise ValueError('%s: the row %r has no value' % (path, name))
        values = [_value(c) for c in cells]
        if len(values) == 1 and not isinstance(values[0], str):
            common[name] = values[0]
        elif all(isinstance(v, str) for v in values):
            common[name] = values
        else:
            raise ValueError('%s: the row %r is neither one number, one point nor words'
                             % (path, name))
    return common


def codes(common, name):
    """The codes of a row of words: {word: its number, counting from 1}."""
    return {word: n for n, word in enumerate(common[name], 1)}


def read_config(path):
    """A profile's config.tll: controls, scale, width, height."""
    with open(path) as f:
        return tuple(int(v) for v in f.read().split()[:4])


def _strings(text, path):
    """The quoted strings of an entry's text, unescaped."""
    out, i = [], 0
    while i < len(text):
        if text[i].isspace():
            i += 1
            continue
        if text[i] != '"':
            raise ValueError('%s: %r is not a quoted string' % (path, text[i:]))
        i += 1
        s = []
        while i < len(text) and text[i] != '"':
            if text[i] == '\\' and i + 1 < len(text):
                i += 1
            s.append(text[i])
            i += 1
        if i >= len(text):
            raise ValueError('%s: a string runs past its line: %r' % (path, text))
        out.append(''.join(s))
        i += 1
    return out


def read_texts(path):
    """The texts: {name: text, or list of texts for a name ending in []}, in
    the file's order (the [] dropped from the names)."""
    entries = []   # [name, [strings]]
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            if line[0].isspace():
                if not entries:
                    raise ValueError('%s: a continuation line before any entry' % path)
                entries[-1][1] += _strings(line, path)
                continue
            name, _, rest = line.partition(' ')
            entries.append([name, _strings(rest, path)])
    texts = {}
    for name, strings in entries:
        if name.endswith('[]'):
            texts[name[:-2]] = strings
        else:
            texts[name] = ''.join(strings)
    return texts


ASSETS_PATH = os.path.normpath(os.path.join(PROFILES_DIR, '..', 'assets.txt'))
ASSET_KINDS = ('font', 'picture', 'module', 'effect', 'levels')


def read_assets(path=ASSETS_PATH):
    """The media files by name: [(kind, name, [files])] in the file's order.
    Each name and each file stands once; a font names one face."""
    rows, names, files = [], set(), set()
    for kind, *cells in _lines(path):
        if kind not in ASSET_KINDS:
            raise ValueError('%s: %r is no kind of asset (%s)' % (path, kind, ', '.join(ASSET_KINDS)))
        if len(cells) < 2:
            raise ValueError('%s: the %s row %r names no file' % (path, kind, ' '.join(cells)))
        name, row_files = cells[0], cells[1:]
        if not name.isidentifier():
            raise ValueError('%s: %r cannot name an asset in code' % (path, name))
        if name in names:
            raise ValueError('%s: the name %r stands twice' % (path, name))
        if kind == 'font' and len(row_files) != 1:
            raise ValueError('%s: the font %r must name one face' % (path, name))
        for f in row_files:
            if f in files:
                raise ValueError('%s: the file %r stands twice' % (path, f))
            files.add(f)
        names.add(name)
        rows.append((kind, name, row_files))
    return rows


def asset_files(rows, *kinds):
    """The file names of the rows of those kinds, in order; a font gives its
    glyph sheet."""
    out = []
    for kind, _, files in rows:
        if kind in kinds:
            out += [f + '.bmp' for f in files] if kind == 'font' else files
    return out
