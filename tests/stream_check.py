#!/usr/bin/env python3
"""The game's code uses no C++ stream: no object of the game library or of
the puzzle library refers to the stream, stream buffer, ios or locale
classes. Streams bring the whole stream and locale machinery of the C++
library with them; the web page downloads it before its first frame (one
string stream once made the page's code 106 KB larger). Text is read with
core/text_cursor.h and written with snprintf and std::to_string.

stream_check.py SOURCE_DIR COMPILER NM OBJECT_DIR...

Each OBJECT_DIR is a library's object folder (CMakeFiles/<library>.dir of a
build); its objects are read with NM (the build's), those of files still in
SOURCE_DIR.
Before that, the check proves itself on two fixtures compiled with COMPILER:
one reading a string stream must be found, one using only strings and
snprintf must not. Prints each file with the first stream names it uses and
exits 1 when there is one.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

STREAM = re.compile(r'\bstd::(?:\w+::)*(?:basic_)?(?:i|o|io)?(?:string|f)?stream\b|'
                    r'\bstd::(?:\w+::)*basic_(?:stringbuf|filebuf|streambuf|ios)\b|'
                    r'\bstd::(?:ios_base|locale)\b')

FIXTURES = {
    'reads a stream': (r'''
#include <sstream>
#include <string>
int first_number(const std::string& text) { std::istringstream in(text); int n = 0; in >> n; return n; }
''', True),
    'strings only': (r'''
#include <cstdio>
#include <string>
std::string label(int n) { char b[16]; std::snprintf(b, sizeof b, "%d", n); return std::string(b) + std::to_string(n); }
''', False),
}


def stream_names(nm, path):
    """The stream classes an object file refers to (its undefined symbols,
    demangled), sorted."""
    out = subprocess.run([nm, '-C', '-u', path], check=True, capture_output=True,
                         text=True).stdout
    return sorted({m.group(0) for line in out.splitlines() for m in STREAM.finditer(line)})


def check_fixtures(compiler, nm):
    with tempfile.TemporaryDirectory() as tmp:
        for name, (code, wanted) in FIXTURES.items():
            src, obj = os.path.join(tmp, 'fixture.cpp'), os.path.join(tmp, 'fixture.o')
            with open(src, 'w') as f:
                f.write(code)
            subprocess.run([compiler, '-std=c++17', '-O2', '-c', src, '-o', obj], check=True)
            if bool(stream_names(nm, obj)) != wanted:
                print('the check itself is wrong on its fixture that %s' % name)
                return False
    return True


def main(argv):
    parser = argparse.ArgumentParser(description='The game\'s objects use no C++ stream.')
    parser.add_argument('source')
    parser.add_argument('compiler')
    parser.add_argument('nm')
    parser.add_argument('folders', nargs='+')
    args = parser.parse_args(argv[1:])
    source, nm, folders = args.source, args.nm, args.folders
    if not check_fixtures(args.compiler, nm):
        return 1
    faults = read = 0
    for folder in folders:
        for top, _, files in sorted(os.walk(folder)):
            for name in sorted(files):
                if not name.endswith('.o'):
                    continue
                relative = os.path.relpath(os.path.join(top, name[:-2]), folder)
                if not os.path.exists(os.path.join(source, relative)):
                    continue  # left by a file since removed
                read += 1
                names = stream_names(nm, os.path.join(top, name))
                if names:
                    print('%s uses C++ streams: %s' % (relative, ', '.join(names[:4])))
                    faults += 1
    if read == 0:
        print('no object file of the game in %s' % ', '.join(folders))
        return 1
    if faults:
        return 1
    print('no C++ stream in the %d objects of the game' % read)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
