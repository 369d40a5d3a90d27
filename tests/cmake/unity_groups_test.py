#!/usr/bin/env python3
"""Checks that cmake/unity-groups.py keeps apart the files that one unity
file would change, and groups the rest."""
import importlib.util
import os
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), '..', '..', 'cmake', 'unity-groups.py')


def load_script():
    module_source = importlib.util.spec_from_file_location('unity_groups', SCRIPT)
    module = importlib.util.module_from_spec(module_source)
    module_source.loader.exec_module(module)
    return module


unity_groups = load_script()


def groups(files, batch=8):
    """Groups {name: text} and returns the groups as sets of names."""
    with tempfile.TemporaryDirectory() as d:
        paths = []
        for name, text in files.items():
            p = os.path.join(d, name)
            with open(p, 'w') as f:
                f.write(text)
            if name.endswith('.cpp'):
                paths.append(p)
        facts = [unity_groups.FileFacts(p) for p in paths]
        found = unity_groups.groups_of(facts, batch, unity_groups.Headers([]))
    return sorted(({os.path.basename(f.path) for f in g} for g in found), key=sorted)


def together(result, a, b):
    return any(a in g and b in g for g in result)


class UnityGroupsTest(unittest.TestCase):
    def test_unrelated_files_share_a_group(self):
        result = groups({'a.cpp': 'namespace {\nint Helper() { return 1; }\n}\nTEST(A, B) { Helper(); }\n',
                         'b.cpp': 'namespace {\nint Other() { return 2; }\n}\nTEST(B, C) { Other(); }\n'})
        self.assertEqual(result, [{'a.cpp', 'b.cpp'}])

    def test_file_local_names_keep_files_apart(self):
        cases = {
            'same helper': ('namespace {\nint Var(int x) { return x; }\n}\n',
                            'namespace {\nint Var(int x) { return x + 1; }\n}\n'),
            # A helper of one file would out-match a call the other file means for another function.
            'helper spelled in the other file': ('namespace {\nint Distance(double a) { return 0; }\n}\n',
                                                 'int f() { return Distance(1); }\n'),
            'static function': ('static int Twice(int x) { return 2 * x; }\n',
                                'int g() { return Twice(2); }\n'),
            'namespace-scope constant': ('constexpr double kPi = 3.14;\n',
                                         'double h() { return kPi; }\n'),
            'type': ('namespace {\nstruct Figure { int a; };\n}\n',
                     'namespace {\nstruct Figure { double b; };\n}\n'),
            'alias': ('using V = std::vector<int>;\n', 'using V = std::vector<double>;\n'),
            'nested anonymous namespace': ('namespace corvane {\nnamespace {\nint Fresh() { return 1; }\n}\n}\n',
                                           'int k() { return Fresh(); }\n'),
        }
        for label, (a, b) in cases.items():
            with self.subTest(label):
                self.assertFalse(together(groups({'a.cpp': a, 'b.cpp': b, 'c.cpp': 'int unrelated;\n'}),
                                          'a.cpp', 'b.cpp'))

    def test_shared_definitions_do_not_keep_files_apart(self):
        # A function with external linkage is one entity for the whole program.
        result = groups({'env.cpp': 'void StartToolkit() {}\n',
                         'use.cpp': 'void StartToolkit();\nTEST(A, B) { StartToolkit(); }\n'})
        self.assertEqual(result, [{'env.cpp', 'use.cpp'}])

    def test_names_in_comments_and_literals_do_not_count(self):
        result = groups({'a.cpp': 'namespace {\nint Var() { return 1; }\n}\n',
                         'b.cpp': '// Var\nconst char* s = "Var";\nconst char* r = R"x(Var)x";\nint n = 1\'000;\n'})
        self.assertTrue(together(result, 'a.cpp', 'b.cpp'))

    def test_leftover_macros_and_directives(self):
        files = {'macro.cpp': '#define SQUARE(x) ((x) * (x))\nint a = SQUARE(2);\n',
                 'undone.cpp': '#define TEMP 1\nint b = TEMP;\n#undef TEMP\n',
                 'plain.cpp': 'int c;\n',
                 'using1.cpp': 'using namespace graph;\nint d;\n',
                 'using2.cpp': 'using namespace graph;\nint e;\n'}
        result = groups(files)
        self.assertFalse(any('macro.cpp' in g for g in result))
        self.assertTrue(together(result, 'undone.cpp', 'plain.cpp'))
        self.assertTrue(together(result, 'using1.cpp', 'using2.cpp'))
        self.assertFalse(together(result, 'using1.cpp', 'plain.cpp'))

    def test_headers_of_one_file_count_against_the_other(self):
        header = ('#pragma once\n#include "inner.h"\n', 'inner.h',
                  '#pragma once\n#define None 0\ninline double Value(const S& s) { return s.v; }\n')
        cases = {
            # The other file's own helper would become ambiguous with, or lose to, the header's function.
            'function of an included header': ('namespace {\ndouble Value(const S& s) { return 1; }\n}\n', False),
            'macro of an included header': ('int f() { return None; }\n', False),
            'header included by both': ('#include "support.h"\nint g() { return None; }\n', True),
        }
        for label, (b, expected) in cases.items():
            with self.subTest(label):
                result = groups({'support.h': header[0], header[1]: header[2],
                                 'a.cpp': '#include "support.h"\nint a;\n', 'b.cpp': b})
                self.assertEqual(together(result, 'a.cpp', 'b.cpp'), expected)

    def test_groups_hold_at_most_a_batch(self):
        files = {f'f{i}.cpp': f'int n{i};\n' for i in range(5)}
        self.assertEqual([len(g) for g in groups(files, batch=2)], [2, 2])


if __name__ == '__main__':
    unittest.main()
