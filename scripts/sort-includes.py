#!/usr/bin/env python3
"""Sorts the #include lines of the C and C++ sources (docs/style.md).

Each run of consecutive #include lines is sorted: system headers (<...>)
before ours ("..."), alphabetically within each; <winsock2.h> and then
<windows.h> come first among the system headers, since the other Windows
headers need them. A source's own header, when it is the first include of
the file, stays first. Blank lines, comments and other directives end a
run, so groups and conditional includes keep their place.

  scripts/sort-includes.py          sorts the files in place
  scripts/sort-includes.py --check  lists the unsorted files; fails if any
"""
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^#include\s+([<"])([^>"]+)[>"]')
FIRST = {'winsock2.h': 0, 'windows.h': 1}


def key(line):
    m = INCLUDE.match(line)
    system = m.group(1) == '<'
    name = m.group(2)
    return (0 if system else 1, FIRST.get(name, 2) if system else 2, name.lower(), name)


def own_header(path, line):
    m = INCLUDE.match(line)
    if not m or m.group(1) != '"':
        return False
    stem = os.path.splitext(os.path.basename(path))[0]
    return os.path.splitext(os.path.basename(m.group(2)))[0] == stem and not path.endswith('.h')


def sorted_text(path, text):
    lines = text.split('\n')
    out = []
    first_include = True
    i = 0
    while i < len(lines):
        if not INCLUDE.match(lines[i]):
            out.append(lines[i])
            i += 1
            continue
        j = i
        while j < len(lines) and INCLUDE.match(lines[j]):
            j += 1
        run = lines[i:j]
        head = []
        if first_include and own_header(path, run[0]):
            head, run = run[:1], run[1:]
        first_include = False
        out.extend(head + sorted(run, key=key))
        i = j
    return '\n'.join(out)


def sources(top):
    files = subprocess.check_output(['git', '-C', top, 'ls-files'], text=True).split('\n')
    return [f for f in files if f.endswith(('.c', '.cpp', '.h', '.hpp'))]


def main():
    check = '--check' in sys.argv[1:]
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    unsorted = []
    for name in sources(top):
        path = os.path.join(top, name)
        with open(path, encoding='utf-8', newline='') as f:
            text = f.read()
        result = sorted_text(name, text)
        if result == text:
            continue
        unsorted.append(name)
        if not check:
            with open(path, 'w', encoding='utf-8', newline='') as f:
                f.write(result)
    for name in unsorted:
        print(('unsorted: ' if check else 'sorted: ') + name)
    return 1 if check and unsorted else 0


if __name__ == '__main__':
    sys.exit(main())
