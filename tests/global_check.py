#!/usr/bin/env python3
"""The folders named hold no mutable global: no object of their compiled
files lies in a writable data section (.data, .bss, their thread-local
kinds), whatever its linkage (a file-private static and a function's static
count too). Tables that are const stay in read-only sections, or in
.data.rel.ro when they hold pointers, and pass.

global_check.py SOURCE_DIR OBJECT_DIR COMPILER FOLDER...

OBJECT_DIR is the game library's object folder (CMakeFiles/tessarine_lib.dir
of a build); each FOLDER is one under src/ whose objects are read with
objdump, those of its files in SOURCE_DIR (an object left by a file since
removed is not the game's). Before that, the check proves itself on a fixture compiled with
COMPILER: a planted global, a file-private one and a function's static must
be found, and a const table must not. Prints each mutable global with its
file and exits 1 when there is one.
"""
import os
import subprocess
import sys
import tempfile

WRITABLE = ('.data', '.bss', '.tdata', '.tbss')
READ_ONLY_AFTER_RELOCATION = '.data.rel.ro'

FIXTURE = r'''
int planted_global = 1;
namespace { int planted_private; }
const char* const names[] = {"a", "b"};
struct row { const char* name; int* target; };
const row rows[] = {{"x", &planted_global}};
constexpr int table[] = {1, 2, 3};
int counter() { static int calls = 0; return ++calls + planted_private++ + table[calls % 3]; }
const row* first_row() { return rows; }
const char* first_name() { return names[0]; }
'''
FIXTURE_WANTED = {'planted_global', '(anonymous namespace)::planted_private', 'counter()::calls'}


def mutable_objects(path):
    """The names of the data objects of an object file in writable sections."""
    out = subprocess.run(['objdump', '-t', '-C', path], check=True, capture_output=True,
                         text=True).stdout
    found = []
    for line in out.splitlines():
        # "<value> <flags> <section>\t<size> <name>"; the object flag is 'O'.
        if '\t' not in line:
            continue
        head, _, tail = line.partition('\t')
        words = head.split()
        if len(words) < 3 or 'O' not in words[1:-1]:
            continue
        section = words[-1]
        if section.startswith(READ_ONLY_AFTER_RELOCATION):
            continue
        if not section.startswith(WRITABLE):
            continue
        name = tail.split(None, 1)[1] if len(tail.split(None, 1)) > 1 else tail
        name = name.replace('.hidden ', '').strip()
        if name.startswith('guard variable for '):
            continue  # comes with a function's static, which is reported itself
        if name.startswith('DW.ref.'):
            continue  # the compiler's pointer to the exception personality routine
        found.append(name)
    return found


def check_fixture(compiler):
    """The check finds what is planted in a compiled fixture, and only that."""
    with tempfile.TemporaryDirectory() as tmp:
        src, obj = os.path.join(tmp, 'planted.cpp'), os.path.join(tmp, 'planted.o')
        with open(src, 'w') as f:
            f.write(FIXTURE)
        subprocess.run([compiler, '-std=c++17', '-O2', '-c', src, '-o', obj], check=True)
        found = set(mutable_objects(obj))
    if found != FIXTURE_WANTED:
        print('the check itself is wrong on its fixture: found %s, planted %s'
              % (sorted(found), sorted(FIXTURE_WANTED)))
        return False
    return True


def main(argv):
    if len(argv) < 5:
        print('usage: global_check.py SOURCE_DIR OBJECT_DIR COMPILER FOLDER...')
        return 2
    source, objects, compiler, folders = argv[1], argv[2], argv[3], argv[4:]
    if not check_fixture(compiler):
        return 1
    faults = 0
    for folder in folders:
        where = os.path.join(objects, 'src', folder)
        files = sorted(f for f in os.listdir(where) if f.endswith('.o') and
                       os.path.exists(os.path.join(source, 'src', folder, f[:-2])))
        if not files:
            print('%s holds no object file' % where)
            return 1
        for name in files:
            for obj in mutable_objects(os.path.join(where, name)):
                print('src/%s/%s: mutable global %s' % (folder, name[:-2], obj))
                faults += 1
    if faults:
        return 1
    print('no mutable global in src/%s' % ', src/'.join(folders))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
