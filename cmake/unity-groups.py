#!/usr/bin/env python3
"""Splits a target's source files into unity-build groups that are safe.

A unity build compiles several files as one, so what one file declares for
itself becomes visible to the files after it. Two files may share a group only
when neither declares, at namespace scope, a name that the other one spells
anywhere (a helper of one file could otherwise clash with, or silently
out-match, a name the other file means). Files that leave a macro defined or
a using-directive behind share a group only with files that leave exactly the
same using-directives and no macro.

  unity-groups.py [--batch N] [--root DIR]... file...
      prints "<group> <file>" lines for the files that share a group
  unity-groups.py --explain [--root DIR]... file...
      prints why files cannot share one

The project's headers that a file includes (found beside it or under a
--root) count as part of it: a name that one of them declares at namespace
scope keeps the file apart from files that declare that name for themselves,
and a macro that one defines from files that spell it, unless those files
include the header too.

Declarations with external linkage outside anonymous namespaces (functions
and variables that the program shares between files) are left out: two of
them with one name already break the program, and a use of one elsewhere
means that same entity.
"""
import os
import re
import sys

TOKEN = re.compile(r'[A-Za-z_]\w*|::|\S')
IDENT = re.compile(r'[A-Za-z_]\w*$')
# Test and benchmark registrations: macros whose arguments name no new
# namespace-scope entity that another file could mean.
REGISTRATION = re.compile(
    r'(TEST|TEST_F|TEST_P|TYPED_TEST\w*|INSTANTIATE_\w+|REGISTER_\w+|BENCHMARK\w*|'
    r'MATCHER\w*|ACTION\w*|GTEST_\w+)$')


# Comments, then string and character literals (raw strings too), each
# replaced by a blank or an empty literal. A quote after a digit is a digit
# separator, not a character literal.
LITERAL = re.compile(
    r'//[^\n]*|/\*.*?\*/|(?<![\w])R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|(?<![\w])\'(?:\\.|[^\'\\\n])*\'',
    re.S)


def strip_comments_and_literals(text):
    def blank(m):
        c = m.group(0)[0]
        return ' ' if c == '/' else '""'
    return LITERAL.sub(blank, text)


class FileFacts:
    def __init__(self, path):
        self.path = path
        self.declared = set()   # file-local names at namespace scope
        self.used = set()       # every identifier the file spells
        self.macros = set()     # macros still defined at the end
        self.directives = set() # using-directives at namespace scope
        self.includes = []      # the files named by #include "..." or <...>
        self.everything = set() # every namespace-scope name, shared ones too
        self._read()

    def _read(self):
        with open(self.path, encoding='utf-8', errors='replace') as f:
            text = f.read()
        kept = []
        continued = False
        for line in text.split('\n'):
            directive = continued or line.lstrip().startswith('#')
            if line.lstrip().startswith('#'):
                m = re.match(r'\s*#\s*include\s*["<]([^">]+)[">]', line)
                if m:
                    self.includes.append(m.group(1))
                m = re.match(r'\s*#\s*define\s+(\w+)', line)
                if m:
                    self.macros.add(m.group(1))
                m = re.match(r'\s*#\s*undef\s+(\w+)', line)
                if m:
                    self.macros.discard(m.group(1))
            continued = directive and line.endswith('\\')
            kept.append('' if directive else line)
        tokens = TOKEN.findall(strip_comments_and_literals('\n'.join(kept)))
        self.used = {t for t in tokens if IDENT.match(t)}
        self._scan(tokens)

    def _scan(self, tokens):
        # Scopes: 'anon', 'ns' (named namespace or extern "C"), 'block'.
        scopes = []
        statement = []
        after_body = False

        def namespace_scope():
            return all(s != 'block' for s in scopes)

        for t in tokens:
            if t == '{':
                if namespace_scope():
                    if statement and statement[0] == 'inline':
                        statement = statement[1:]
                    if statement and statement[0] == 'namespace':
                        scopes.append('anon' if len(statement) == 1 else 'ns')
                        statement = []
                        continue
                    if statement and statement[0] == 'extern':
                        scopes.append('ns')
                        statement = []
                        continue
                    self._record(statement + ['{'], 'anon' in scopes)
                    statement = []
                    after_body = True
                scopes.append('block')
            elif t == '}':
                if scopes:
                    scopes.pop()
            elif t == ';':
                if namespace_scope():
                    if not after_body:
                        self._record(statement, 'anon' in scopes)
                    statement = []
                    after_body = False
            elif namespace_scope():
                if after_body:
                    # The body of a function (no ';' after it) has ended.
                    after_body = False
                    statement = []
                statement.append(t)

    def _record(self, st, in_anon):
        if not st or REGISTRATION.match(st[0]):
            return
        if st[0] == 'using':
            if len(st) > 1 and st[1] == 'namespace':
                self.directives.add(''.join(st[2:]))
            elif len(st) > 2 and st[2] == '=':
                self.declared.add(st[1])
            elif IDENT.match(st[-1]):
                self.declared.add(st[-1])
            return
        if st[0] in ('extern', 'friend', 'static_assert'):
            return
        body = st
        if body[0] == 'template':
            depth = 0
            for k in range(1, len(body)):
                if body[k] == '<':
                    depth += 1
                elif body[k] == '>':
                    depth -= 1
                    if depth == 0:
                        body = body[k + 1:]
                        break
        if not body:
            return
        if body[0] in ('class', 'struct', 'enum', 'union', 'typedef'):
            if body[0] == 'typedef':
                for k in range(len(body) - 1, 0, -1):
                    if IDENT.match(body[k]):
                        self.declared.add(body[k])
                        return
                return
            k = 1
            while k < len(body) and body[k] in ('class', 'struct', 'alignas', 'final'):
                k += 1
            if k < len(body) and IDENT.match(body[k]):
                self.declared.add(body[k])
            # Enumerators of an unscoped enum are namespace-scope names too.
            if body[0] == 'enum' and (len(body) < 2 or body[1] not in ('class', 'struct')):
                self.declared.add('__unscoped_enum__')
            return
        shared = not in_anon and 'static' not in body and 'const' not in body and 'constexpr' not in body
        depth = 0
        for k, t in enumerate(body):
            if t == '<':
                depth += 1
            elif t == '>':
                depth -= 1
            elif depth <= 0 and t in ('(', '=', '[', '{'):
                if k > 0 and IDENT.match(body[k - 1]) and body[k - 1] != 'operator' and (k < 2 or body[k - 2] != '::'):
                    self.everything.add(body[k - 1])
                    if t == '(' and shared:
                        return
                    self.declared.add(body[k - 1])
                return
        if len(body) > 1 and IDENT.match(body[-1]):
            self.everything.add(body[-1])
            if not shared:
                self.declared.add(body[-1])


class Headers:
    """The project's headers that a file includes, directly or through other
    headers, found beside the including file or under the given roots."""

    def __init__(self, roots):
        self.roots = roots
        self.facts = {}
        self.closures = {}

    def _resolve(self, name, here):
        for d in [here] + self.roots:
            p = os.path.join(d, name)
            if os.path.isfile(p):
                return os.path.realpath(p)
        return None

    def _facts(self, path):
        if path not in self.facts:
            self.facts[path] = FileFacts(path)
        return self.facts[path]

    def closure(self, f):
        if f.path in self.closures:
            return self.closures[f.path]
        seen = set()
        todo = [(name, os.path.dirname(f.path)) for name in f.includes]
        while todo:
            name, here = todo.pop()
            p = self._resolve(name, here)
            if p is None or p in seen:
                continue
            seen.add(p)
            h = self._facts(p)
            todo.extend((n, os.path.dirname(p)) for n in h.includes)
        self.closures[f.path] = seen
        return seen

    def names(self, paths):
        """Namespace-scope names and macros of the headers."""
        names, macros = set(), set()
        for p in paths:
            h = self._facts(p)
            names |= h.declared | h.everything
            macros |= h.macros
        return names, macros


def clash(a, b, headers):
    """Names that would mean something else if a and b shared a file."""
    found = (a.declared & b.used) | (b.declared & a.used)
    ha, hb = headers.closure(a), headers.closure(b)
    # A header that only one of them includes brings its names and macros
    # to the other.
    for one, other, only in ((a, b, ha - hb), (b, a, hb - ha)):
        names, macros = headers.names(only)
        found |= other.declared & names
        found |= other.used & macros
    return sorted(found)


def can_join(f, group, headers):
    if f.macros or any(g.macros for g in group):
        return False
    if any(g.directives != f.directives for g in group):
        return False
    return not any(clash(f, g, headers) for g in group)


def groups_of(facts, batch, headers):
    groups = []
    for f in facts:
        for g in groups:
            if len(g) < batch and can_join(f, g, headers):
                g.append(f)
                break
        else:
            groups.append([f])
    return [g for g in groups if len(g) > 1]


def main(argv):
    batch = 8
    explain = False
    roots = []
    files = []
    i = 0
    while i < len(argv):
        if argv[i] in ('--batch', '--root'):
            if argv[i] == '--batch':
                batch = int(argv[i + 1])
            else:
                roots.append(argv[i + 1])
            i += 2
            continue
        if argv[i] == '--explain':
            explain = True
        else:
            files.append(argv[i])
        i += 1
    headers = Headers(roots)
    facts = [FileFacts(p) for p in files if p.endswith(('.cpp', '.cc', '.cxx'))]
    if explain:
        for k, a in enumerate(facts):
            if a.macros:
                print(f'{a.path}: leaves macros {sorted(a.macros)} defined')
            if a.directives:
                print(f'{a.path}: using namespace {sorted(a.directives)}')
            for b in facts[k + 1:]:
                names = clash(a, b, headers)
                if names:
                    print(f'{a.path} / {b.path}: {" ".join(names)}')
        return 0
    for n, g in enumerate(groups_of(facts, batch, headers), start=1):
        for f in g:
            print(n, f.path)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
