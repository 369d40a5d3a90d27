#!/usr/bin/env python3
"""Checks that no file under src/ includes a header of a higher layer.

The layers, lowest first:
  0 toolkit   extensions of wxWidgets and the plain helpers beside them
  1 core      expressions, algebra, geometry, parsing, the engine and the
              toolkit-free writers; needs no window toolkit
  2 drawing   the drawing context and the formulas drawn on it
  3 document  the figure: items, undo, file format, evaluation
  4 windows   the view, dialogs, plots, exports, links, gallery, harness
  5 shell     start-up, main frame and tool panes

A file may include headers of its own layer and of the layers below. Each
folder under src/ is named in LAYERS (the longest matching prefix wins); a
folder missing from the table is an error, so that a new folder gets a layer
when it is made. Sources of the toolkit-free library (corvane_core_sources)
may only lie in folders of the core or below. Known breaks that are still to be removed are listed one a
line, "file -> include", in scripts/layer-exceptions.txt; an entry that no
longer occurs is an error too, so the list only shrinks.

Usage: check-layers.py [ROOT] [--all] [--write-exceptions]
  --all               report every break, listed or not
  --write-exceptions  rewrite the exceptions list from today's breaks
Exit status 0 when every include keeps the order, 1 otherwise.
"""
import os
import re
import sys

LAYER_NAMES = ['toolkit', 'core', 'drawing', 'document', 'windows', 'shell']

# Folder (relative to src/) -> layer number. Sub-folders inherit their
# parent's layer unless named here themselves.
LAYERS = {
    'wxext': 0,
    'expr': 1,
    'algebra': 1,
    'geom': 1,
    'parse': 1,
    'engine': 1,
    'layout': 1,
    'codegen': 1,
    'applet': 1,
    'xml': 1,
    'draw': 2,
    'doc': 3,
    'view': 4,
    'dialogs': 4,
    'plots': 4,
    'export': 4,
    'links': 4,
    'repository': 4,
    'harness': 4,
    'app': 5,
}

CORE = 1
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.inl')
CORE_LIST = re.compile(r'corvane_core_sources\((.*?)\)', re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    """The layer of a path relative to src/, or None when no folder matches."""
    parts = path.split('/')[:-1]
    while parts:
        key = '/'.join(parts)
        if key in LAYERS:
            return LAYERS[key]
        parts.pop()
    return None


def scan(root):
    """Returns (breaks, unknown): breaks as (file, line, include, from, to)
    tuples, unknown as the source files whose folder has no layer."""
    src = os.path.join(root, 'src')
    breaks = []
    unknown = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, '/')
            if '/' not in path:
                continue
            own = layer_of(path)
            if own is None:
                unknown.append(path)
                continue
            with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or '/' not in m.group(1):
                        continue
                    target = layer_of(m.group(1))
                    if target is not None and target > own:
                        breaks.append((path, number, m.group(1), own, target))
    return breaks, unknown


def core_sources_above_core(root):
    """The files a folder lists for the toolkit-free library although the
    folder's layer lies above the core."""
    src = os.path.join(root, 'src')
    misplaced = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        if 'CMakeLists.txt' not in files or folder == src:
            continue
        rel = os.path.relpath(folder, src).replace(os.sep, '/')
        layer = layer_of(rel + '/CMakeLists.txt')
        if layer is None or layer <= CORE:
            continue
        with open(os.path.join(folder, 'CMakeLists.txt'), encoding='utf-8') as f:
            for m in CORE_LIST.finditer(f.read()):
                misplaced += [f'{rel}/{name}' for name in m.group(1).split()]
    return misplaced


def read_exceptions(path):
    entries = set()
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            for line in f:
                line = line.split('#', 1)[0].strip()
                if line:
                    file, _, include = line.partition('->')
                    entries.add((file.strip(), include.strip()))
    return entries


def main(argv):
    args = [a for a in argv if not a.startswith('--')]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), '..'))
    exceptions_path = os.path.join(root, 'scripts', 'layer-exceptions.txt')
    breaks, unknown = scan(root)

    if '--write-exceptions' in argv:
        pairs = sorted({('src/' + b[0], b[2]) for b in breaks})
        with open(exceptions_path, 'w', encoding='utf-8') as f:
            f.write('# Includes of a higher layer still to be removed (scripts/check-layers.py).\n')
            f.writelines(f'{file} -> {include}\n' for file, include in pairs)
        print(f'{len(pairs)} exceptions written to {exceptions_path}')
        return 0

    listed = set() if '--all' in argv else read_exceptions(exceptions_path)
    failed = False
    for path in unknown:
        print(f'src/{path}: its folder has no layer in scripts/check-layers.py')
        failed = True
    for path in core_sources_above_core(root):
        print(f'src/{path}: a source of the toolkit-free library in a folder above the core')
        failed = True
    found = set()
    for path, number, include, own, target in breaks:
        found.add(('src/' + path, include))
        if ('src/' + path, include) in listed:
            continue
        print(f'src/{path}:{number}: includes "{include}" ({LAYER_NAMES[target]} layer) '
              f'from the {LAYER_NAMES[own]} layer')
        failed = True
    for path, include in sorted(listed - found):
        print(f'scripts/layer-exceptions.txt: "{path} -> {include}" no longer occurs; remove it')
        failed = True
    waived = len(found & listed)
    print(f'{len(breaks)} includes of a higher layer ({waived} of them listed as exceptions)')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
