#!/usr/bin/env python3
"""Splits a picture pack into groups of plain files, for a page that loads
its pictures in parts: each group a folder of its own under OUT, the first
one with a pack directory that names no entry (so the game reads the plain
files).

  split_pack.py --pack <dir with gfx.pak, gfx.def> --out OUT \\
      --group NAME=FILE,FILE... [--group ...]

A group's files are pack entries or, where the pack has none of that name,
files of the pack's folder (the font metrics). Every pack entry must be in
exactly one group, and every named file must exist: anything else is an
error, so a picture added to the game cannot be left out of the page."""
import argparse
import os
import shutil
import sys


def read_directory(path):
    entries = {}
    with open(path) as f:
        words = f.read().split()
    i = 0
    while i < len(words) and words[i] != 'end':
        entries[words[i]] = (int(words[i + 1]), int(words[i + 2]))
        i += 3
    return entries


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--pack', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--group', action='append', default=[])
    args = ap.parse_args()
    entries = read_directory(os.path.join(args.pack, 'gfx.def'))
    with open(os.path.join(args.pack, 'gfx.pak'), 'rb') as f:
        pak = f.read()
    placed = {}
    problems = []
    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    for n, group_arg in enumerate(args.group):
        group, _, names = group_arg.partition('=')
        folder = os.path.join(args.out, group)
        os.makedirs(folder)
        if n == 0:
            with open(os.path.join(folder, 'gfx.def'), 'w') as f:
                f.write('end\n')
        for name in filter(None, names.split(',')):
            if name in placed:
                problems.append(f'{name} is in both {placed[name]} and {group}')
            placed[name] = group
            if name in entries:
                offset, size = entries[name]
                data = pak[offset:offset + size]
            elif os.path.isfile(os.path.join(args.pack, name)):
                with open(os.path.join(args.pack, name), 'rb') as f:
                    data = f.read()
            else:
                problems.append(f'{name} ({group}) is neither in the pack nor beside it')
                continue
            with open(os.path.join(folder, name), 'wb') as f:
                f.write(data)
    problems += [f'{name} is in no group' for name in entries if name not in placed]
    if problems:
        print('split_pack: ' + '; '.join(problems), file=sys.stderr)
        sys.exit(1)


if __name__ == '__main__':
    main()
