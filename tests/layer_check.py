#!/usr/bin/env python3
"""Layers point down: every #include in src/, tools/, bench/ and tests/ names
its own folder or one listed below it in the README's Layout paragraph, and
no files include each other in a circle (a header and its source, such as
input.h and input.cpp, count as one file: a.cpp including b.h while b.cpp
includes a.h is a circle).

Usage: layer_check.py <source dir>
Prints one line per fault (the including file, the line, the folders; for a
circle, the files around it) and exits 1; a file in a folder the order does
not place is a fault as well.
With --arrows it prints the include arrows between folders instead.
"""
import os
import re
import sys

SCANNED = ("src", "tools", "bench", "tests")
SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_order(root):
    """The layers, top first, from the README's Layout list: each bullet's
    leading `folder` names (several on one bullet are one layer)."""
    layers = []
    in_layout = False
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                in_layout = line.strip() == "## Layout"
                continue
            if not in_layout or not line.startswith("- `"):
                continue
            names = []
            for m in re.finditer(r"`([^`]+)`|(\S+)", line[2:]):
                if m.group(1) is None and m.group(2) not in (",", "and"):
                    break
                if m.group(1):
                    names.append(m.group(1).rstrip("/"))
            layers.append(names)
    if not layers:
        sys.exit("layer_check: README.md has no Layout list")
    return layers


def folder_rank(order):
    rank = {}
    for i, names in enumerate(order):
        for name in names:
            rank[name] = i
    return rank


def folder_of(path, rank):
    """The longest listed folder holding `path` (relative to the root)."""
    parts = path.split("/")[:-1]
    while parts:
        name = "/".join(parts)
        if name in rank:
            return name
        parts.pop()
    return None


def target_of(root, including, name, rank):
    """The file an include names, as the build's include paths find it: the
    including file's folder first, then src/, tools/ and tests/. None for a
    header the build generates (no file in the tree)."""
    for base in (os.path.dirname(including), "src", "tools", "tests"):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def sources(root):
    for top in SCANNED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if d not in ("corpus", "data"))
            for file in sorted(files):
                if file.endswith(SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, file), root)


def unit_of(path):
    """A header and its source are one unit: the path without its suffix."""
    return os.path.splitext(path)[0]


def circles(edges):
    """The circles through each group of units that reach each other through
    includes (Tarjan's strongly connected components), enough of them to
    name every unit of the group: lists of units that start and end with the
    same one."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(start):
        # Iterative, so that a long include chain cannot reach Python's
        # recursion limit.
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, targets = work[-1]
            for target in targets:
                if target not in index:
                    index[target] = low[target] = len(index)
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(edges.get(target, ())))))
                    break
                if target in on_stack:
                    low[unit] = min(low[unit], index[target])
            else:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[unit])
                if low[unit] == index[unit]:
                    group = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        group.append(member)
                        if member == unit:
                            break
                    if len(group) > 1:
                        groups.append(set(group))

    for unit in sorted(edges):
        if unit not in index:
            visit(unit)
    result = []
    for group in groups:
        # The shortest way from a unit back to itself, until every unit of
        # the group is on one of the circles given.
        covered = set()
        while group - covered:
            first = min(group - covered)
            paths = {first: [first]}
            queue = [first]
            found = None
            while queue and found is None:
                unit = queue.pop(0)
                for target in sorted(edges.get(unit, ())):
                    if target == first:
                        found = paths[unit] + [first]
                        break
                    if target in group and target not in paths:
                        paths[target] = paths[unit] + [target]
                        queue.append(target)
            result.append(found)
            covered.update(found)
    return sorted(result)


def main(argv):
    arrows_only = "--arrows" in argv
    args = [a for a in argv[1:] if a != "--arrows"]
    if len(args) != 1:
        sys.exit(__doc__)
    root = args[0]
    rank = folder_rank(read_order(root))
    faults = []
    arrows = {}
    unit_edges = {}
    for path in sources(root):
        own = folder_of(path, rank)
        if own is None:
            faults.append(f"{path}: its folder has no place in the README's Layout order")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = target_of(root, path, m.group(1), rank)
                if target is None:
                    continue
                if unit_of(target) != unit_of(path):
                    unit_edges.setdefault(unit_of(path), set()).add(unit_of(target))
                other = folder_of(target, rank)
                if other is None:
                    faults.append(f"{path}:{number}: includes {target}, "
                                  "whose folder has no place in the Layout order")
                elif other != own:
                    arrows[(own, other)] = arrows.get((own, other), 0) + 1
                    if rank[other] < rank[own]:
                        faults.append(f"{path}:{number}: {own} includes {m.group(1)} "
                                      f"from {other}, which stands above it")
    if arrows_only:
        for (a, b), n in sorted(arrows.items()):
            print(f"{a} -> {b} ({n})")
        return 0
    for circle in circles(unit_edges):
        faults.append("files include each other in a circle: " + " -> ".join(circle))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
