# Reading the tables of content/ that the game and the picture tools share:
# the screen layouts (content/profiles/layout.txt) and the texts
# (content/texts.txt). make_tables.py writes them as C++ headers for the game.


def _value(word):
    """A cell of the layout table: an int, a point (x, y) with x possibly
    'right', or a word."""
    if ',' in word:
        x, y = word.split(',')
        return (x if x == 'right' else int(x), int(y))
    if word.lstrip('-').isdigit():
        return int(word)
    return word


def read_layouts(path):
    """The layout table: ([field names in order], {layout name: {field: value}}),
    layouts in the file's column order (a dict keeps it)."""
    names, fields, layouts = None, [], {}
    with open(path) as f:
        for line in f:
            if not line.strip() or line.startswith('#'):
                continue
            field, *cells = line.split()
            if names is None:
                if field != 'layout':
                    raise ValueError('%s: the first row must name the layouts' % path)
                names = cells
                continue
            if len(cells) != len(names):
                raise ValueError('%s: the row %r has %d cells for %d layouts'
                                 % (path, field, len(cells), len(names)))
            fields.append(field)
            for name, cell in zip(names, cells):
                layouts.setdefault(name, {})[field] = _value(cell)
    if not layouts:
        raise ValueError('%s holds no layout' % path)
    return fields, layouts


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
