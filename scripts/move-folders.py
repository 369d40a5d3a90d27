#!/usr/bin/env python3
"""Moves source files between folders of src/ so that each lies in the
folder of its layer (scripts/check-layers.py), and rewrites everything that
names them: include lines and paths in src/, tests/, fuzz/, bench/, cmake/
and scripts/, and the source lists of the folders' CMakeLists.txt.

Re-runnable: a move whose source is gone and whose target exists is skipped,
so running it twice changes nothing. Run from anywhere:
  python3 scripts/move-folders.py            # moves with `git mv`
  python3 scripts/move-folders.py --dry-run  # prints what it would move
At the end the exceptions list of the layer check is rewritten from the
breaks that remain.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))

# Whole folders: old -> new (relative to src/). Their CMakeLists.txt moves
# with them.
FOLDERS = [
    ('draw/layout', 'layout'),
    ('export/codegen', 'codegen'),
]

# Single files: (old folder, new folder, names, library). Each name is a
# file stem; its .h and .cpp (whichever exist) move. The library is the one
# whose source list takes the files in the new folder: 'core' or 'app', or
# None to keep the one they had.
FILES = [
    # The prompts seam and the dialog it shows, in the toolkit layer.
    ('app', 'wxext', ['vnPrompts', 'vnUnattendedPrompts'], None),
    ('dialogs', 'wxext', ['vnCustomDialog'], None),
    # Toolkit-free writers of the applet, in the core.
    ('export/applet', 'applet',
     ['AppletLog', 'AppletModel', 'AppletText', 'AppletVariableFilter', 'AppletWriter',
      'JavaAppletWriter', 'JavaAppletWriterModule', 'JavaGeometryObject',
      'SymScalarJavaGeometry', 'UIElement'], None),
    # The XML reader and DOM the parser writes into, in the core.
    ('doc/xml', 'xml',
     ['RichTextChecker', 'XMLParserSafety', 'vnXMLDOM', 'vnXMLHandler', 'vnXMLParser'], None),
    # Core helpers that lay in the drawing folder.
    ('draw', 'wxext', ['Crc32'], None),
    ('draw', 'geom', ['vqAngleQuadrant'], None),
    # Plain values and buffers the document and the drawing share.
    ('view', 'draw', ['RealRect', 'vnZoom'], None),
    ('dialogs', 'draw', ['vnImageBuffer'], None),
    ('doc/eval', 'draw', ['vnValueRef'], None),
    # Settings data of plots, tables and exports, owned by the document.
    ('plots', 'doc/output', ['PlotStyle', 'TextStyle', 'vnVisualOutputManager'], None),
    ('export', 'doc', ['vnExportSettings'], None),
    ('export/applet', 'doc', ['vnAppletGeneratorVisitor'], None),
    # The algebra-system link beside the other links.
    ('app', 'links', ['vnMathLink'], None),
    # The view's canvas with the view, the document manager with the
    # application that makes it.
    ('draw', 'view', ['vnCanvas'], None),
    ('wxext', 'app', ['wxDocManagerEx'], None),
    # What the document needs of its views and of the program: the view
    # interface it writes view states through, and the version numbers.
    ('view', 'doc', ['vnView'], None),
    ('app', 'doc', ['vnVersion'], None),
]

TEXT_SUFFIXES = ('.h', '.hpp', '.cpp', '.inl', '.yy', '.txt', '.cmake', '.py', '.sh', '.md')
SKIP_FILES = {'scripts/move-folders.py', 'scripts/layer-exceptions.txt', 'tests/cmake/check_layers_test.py'}
SCANNED = ['src', 'tests', 'fuzz', 'bench', 'cmake', 'scripts']
DRY = '--dry-run' in sys.argv


def git(*args):
    if DRY:
        print('git', *args)
        return
    subprocess.run(['git', '-C', ROOT, *args], check=True)


def src(path):
    return os.path.join(ROOT, 'src', path)


def file_moves():
    """(old, new, library) for every single file to move, relative to src/."""
    moves = []
    for old_dir, new_dir, stems, library in FILES:
        for stem in stems:
            for suffix in ('.h', '.cpp'):
                old = f'{old_dir}/{stem}{suffix}'
                new = f'{new_dir}/{stem}{suffix}'
                if os.path.exists(src(old)) or os.path.exists(src(new)):
                    moves.append((old, new, library))
    return moves


def folder_file_moves():
    """(old, new) for every file under the moved folders."""
    moves = []
    for old_dir, new_dir in FOLDERS:
        base = src(old_dir) if os.path.isdir(src(old_dir)) else src(new_dir)
        for folder, _, names in os.walk(base):
            for name in names:
                rel = os.path.relpath(os.path.join(folder, name), base).replace(os.sep, '/')
                moves.append((f'{old_dir}/{rel}', f'{new_dir}/{rel}'))
    return moves


# ---- CMake source lists ----
LIST_CALL = re.compile(r'corvane_(core|app)_sources\((.*?)\)', re.S)


def library_of(cmake_text, name):
    for m in LIST_CALL.finditer(cmake_text):
        if name in m.group(2).split():
            return m.group(1)
    return None


def remove_from_list(cmake_path, name):
    with open(cmake_path, encoding='utf-8') as f:
        text = f.read()
    library = library_of(text, name)

    def drop(m):
        lines = []
        for line in m.group(2).split('\n'):
            kept = [t for t in line.split() if t != name]
            if line.split() and not kept:
                continue
            indent = line[:len(line) - len(line.lstrip())]
            lines.append(indent + ' '.join(kept) if kept else line)
        body = '\n'.join(lines)
        return f'corvane_{m.group(1)}_sources({body})'
    text = LIST_CALL.sub(drop, text)
    # A call left without files goes.
    text = re.sub(r'corvane_(core|app)_sources\(\s*\)\n?', '', text)
    with open(cmake_path, 'w', encoding='utf-8') as f:
        f.write(text)
    return library


def add_to_list(cmake_path, names, library):
    text = ''
    if os.path.exists(cmake_path):
        with open(cmake_path, encoding='utf-8') as f:
            text = f.read()
    if all(library_of(text, n) for n in names):
        return
    # One line per class: its .cpp, then its .h.
    stems = []
    for n in names:
        stem = os.path.splitext(n)[0]
        if stem not in stems:
            stems.append(stem)
    lines = [' '.join(sorted((n for n in names if os.path.splitext(n)[0] == stem),
                             key=lambda n: not n.endswith('.cpp'))) for stem in stems]
    block = f'corvane_{library}_sources(\n' + ''.join(f'  {line}\n' for line in lines) + ')\n'
    if text and not text.endswith('\n'):
        text += '\n'
    with open(cmake_path, 'w', encoding='utf-8') as f:
        f.write(text + block)


# ---- rewriting the names ----
def rewrite_texts(pairs):
    """Replaces each old path (as a whole path, optionally after src/) by
    the new one in every text file of the scanned folders."""
    if not pairs:
        return
    by_old = dict(pairs)
    pattern = re.compile(r'(?<![\w.-])((?:src/)?)(' + '|'.join(
        re.escape(o) for o in sorted(by_old, key=len, reverse=True)) + r')(?![\w])')
    for top in SCANNED:
        for folder, dirs, names in os.walk(os.path.join(ROOT, top)):
            for name in names:
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, ROOT).replace(os.sep, '/')
                if rel in SKIP_FILES or not (name.endswith(TEXT_SUFFIXES) or name == 'CMakeLists.txt'):
                    continue
                with open(path, encoding='utf-8', errors='surrogateescape') as f:
                    text = f.read()
                new = pattern.sub(lambda m: m.group(1) + by_old[m.group(2)], text)
                if new != text:
                    if DRY:
                        print('rewrite', rel)
                        continue
                    with open(path, 'w', encoding='utf-8', errors='surrogateescape') as f:
                        f.write(new)


QUOTED_INCLUDE = re.compile(r'^#include "([^"]+)"')


def sort_include_runs(new_paths):
    """Sorts each run of consecutive quoted includes that names a moved
    file, as clang-format's SortIncludes would: a rewritten path may have
    changed its place in the run."""
    moved = set(new_paths)
    for top in SCANNED:
        for folder, dirs, names in os.walk(os.path.join(ROOT, top)):
            for name in names:
                if not name.endswith(('.h', '.hpp', '.cpp', '.inl')):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8', errors='surrogateescape') as f:
                    lines = f.read().split('\n')
                out, run = [], []

                # The file's own header (Foo.h for Foo.cpp and FooTest.cpp)
                # keeps its place at the top.
                stem = os.path.splitext(name)[0]
                own = {stem, stem[:-4] if stem.endswith('Test') else stem}

                def flush():
                    if any(QUOTED_INCLUDE.match(l).group(1) in moved for l in run):
                        key = lambda l: QUOTED_INCLUDE.match(l).group(1)
                        first = 1 if os.path.splitext(os.path.basename(key(run[0])))[0] in own else 0
                        run[first:] = sorted(run[first:], key=key)
                    out.extend(run)
                    run.clear()
                for line in lines:
                    if QUOTED_INCLUDE.match(line):
                        run.append(line)
                    else:
                        flush()
                        out.append(line)
                flush()
                if out != lines and not DRY:
                    with open(path, 'w', encoding='utf-8', errors='surrogateescape') as f:
                        f.write('\n'.join(out))


def main():
    renamed = []

    for old_dir, new_dir in FOLDERS:
        if os.path.isdir(src(old_dir)) and not os.path.exists(src(new_dir)):
            git('mv', f'src/{old_dir}', f'src/{new_dir}')
    renamed += folder_file_moves()

    # Single files: move, then take them out of the old folder's list and
    # into the new folder's, under the same library unless told otherwise.
    added = {}
    for old, new, library in file_moves():
        if os.path.exists(src(old)) and not os.path.exists(src(new)):
            name = os.path.basename(old)
            os.makedirs(os.path.dirname(src(new)), exist_ok=True)
            git('mv', f'src/{old}', f'src/{new}')
            had = None if DRY else remove_from_list(src(os.path.join(os.path.dirname(old), 'CMakeLists.txt')), name)
            lib = library or had or 'app'
            added.setdefault((os.path.dirname(new), lib), []).append(name)
        renamed.append((old, new))
    for (folder, lib), names in sorted(added.items()):
        if not DRY:
            add_to_list(src(os.path.join(folder, 'CMakeLists.txt')), names, lib)

    rewrite_texts(renamed)
    sort_include_runs(new for _, new in renamed)

    if not DRY:
        subprocess.run(['git', '-C', ROOT, 'add', '-A', 'src', 'tests', 'fuzz', 'bench', 'cmake', 'scripts'],
                       check=True)
        subprocess.run([sys.executable, os.path.join(ROOT, 'scripts', 'check-layers.py'), ROOT,
                        '--write-exceptions'], check=True)
        subprocess.run(['git', '-C', ROOT, 'add', 'scripts/layer-exceptions.txt'], check=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
