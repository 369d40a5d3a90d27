#!/usr/bin/env python3
"""Checks that no file under src/ includes a header of a higher layer.

src/ has two sides. src/core/ is the toolkit-free library corvane_core: its
files see only src/core/ (the compiler's include path says so too). src/app/
is corvane_app, on wxWidgets, whose files see both sides. Includes name a
header from either root: "geom/s_point.h" is src/core/geom/s_point.h,
"doc/vnDoc.h" is src/app/doc/vnDoc.h.

The layers, lowest first:
  0 core      core/*: expressions, algebra, geometry, parsing, the engine,
              the formula layout, the toolkit-free writers, the XML reader
              and the byte encodings
  1 toolkit   app/wxext: extensions of wxWidgets, the prompts and the
              application services
  2 drawing   app/draw: the drawing context and what it draws
  3 document  app/doc: the figure: items, undo, file format, evaluation,
              output settings
  4 windows   app/view, dialogs, plots, export, links, repository, harness
  5 shell     app/shell: start-up, main frame and tool panes

A file may include headers of its own layer and of the layers below; a core
file only headers of the core. Each folder is named in LAYERS (the longest
matching prefix wins); a folder missing from the table is an error, so that
a new folder gets a layer when it is made. Sources of corvane_core
(corvane_core_sources in a folder's CMakeLists.txt) lie under src/core/ and
those of corvane_app under src/app/.

Usage: check-layers.py [ROOT]
Exit status 0 when every include keeps the order, 1 otherwise.
"""
import os
import re
import sys

LAYER_NAMES = ['core', 'toolkit', 'drawing', 'document', 'windows', 'shell']

# Folder (relative to src/) -> layer number. Sub-folders inherit their
# parent's layer unless named here themselves.
LAYERS = {
    'core/expr': 0,
    'core/algebra': 0,
    'core/geom': 0,
    'core/parse': 0,
    'core/engine': 0,
    'core/layout': 0,
    'core/codegen': 0,
    'core/applet': 0,
    'core/xml': 0,
    'core/encoding': 0,
    'app/wxext': 1,
    'app/draw': 2,
    'app/doc': 3,
    'app/view': 4,
    'app/dialogs': 4,
    'app/plots': 4,
    'app/export': 4,
    'app/links': 4,
    'app/repository': 4,
    'app/harness': 4,
    'app/shell': 5,
}

# The include roots, in the order the compiler searches them.
ROOTS = ['core', 'app']
LIBRARIES = {'core': 'corvane_core', 'app': 'corvane_app'}
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.inl')
SOURCE_LIST = re.compile(r'corvane_(core|app)_sources\((.*?)\)', re.S)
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


def resolve(src, include):
    """The header an include names, relative to src/: the first root that
    holds it, or None for a header outside src/ (the toolkit's, generated)."""
    for root in ROOTS:
        if os.path.isfile(os.path.join(src, root, include)):
            return f'{root}/{include}'
    return None


def scan(root):
    """Returns the problems found, as printable lines."""
    src = os.path.join(root, 'src')
    problems = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, '/')
            own = layer_of(path)
            if own is None:
                problems.append(f'src/{path}: its folder has no layer in scripts/check-layers.py')
                continue
            side = path.split('/')[0]
            with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or '/' not in m.group(1):
                        continue
                    header = resolve(src, m.group(1))
                    if header is None:
                        continue
                    target = layer_of(header)
                    if side == 'core' and not header.startswith('core/'):
                        problems.append(f'src/{path}:{number}: includes "{m.group(1)}" (src/{header}) '
                                        f'from the toolkit-free core')
                    elif target is not None and target > own:
                        problems.append(f'src/{path}:{number}: includes "{m.group(1)}" '
                                        f'({LAYER_NAMES[target]} layer) from the {LAYER_NAMES[own]} layer')
    return problems


def misplaced_sources(root):
    """Files a folder's CMakeLists.txt lists for the library of the other side."""
    src = os.path.join(root, 'src')
    problems = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        if 'CMakeLists.txt' not in files or folder == src:
            continue
        rel = os.path.relpath(folder, src).replace(os.sep, '/')
        side = rel.split('/')[0]
        with open(os.path.join(folder, 'CMakeLists.txt'), encoding='utf-8') as f:
            for m in SOURCE_LIST.finditer(f.read()):
                if m.group(1) != side:
                    problems += [f'src/{rel}/{name}: a source of {LIBRARIES.get(m.group(1))} '
                                 f'outside src/{m.group(1)}/' for name in m.group(2).split()]
    return problems


def main(argv):
    args = [a for a in argv if not a.startswith('--')]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), '..'))
    problems = misplaced_sources(root) + scan(root)
    for line in problems:
        print(line)
    print(f'{len(problems)} includes or sources out of their layer')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
