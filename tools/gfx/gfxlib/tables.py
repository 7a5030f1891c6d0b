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
