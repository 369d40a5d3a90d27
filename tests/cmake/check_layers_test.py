#!/usr/bin/env python3
"""Checks that scripts/check-layers.py fails, naming file and include, on an
include of a higher layer, and passes includes that keep the order."""
import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), '..', '..', 'scripts', 'check-layers.py')


def load_script():
    found = importlib.util.spec_from_file_location('check_layers', SCRIPT)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


check_layers = load_script()

# Headers the cases include, one in each layer.
HEADERS = [
    'src/app/wxext/wxConfigEx.h', 'src/core/expr/core/RValue.h', 'src/core/engine/GeometryEngine.h',
    'src/app/draw/vqDC.h', 'src/app/doc/vnDoc.h', 'src/app/view/vnDrawView.h', 'src/app/shell/vnFrame.h',
]


def run(files):
    """Checks a tree of {path: text} beside HEADERS; returns (exit status, printed text)."""
    with tempfile.TemporaryDirectory() as root:
        for name, text in {**{h: '' for h in HEADERS}, **files}.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w') as f:
                f.write(text)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_layers.main([root])
        return status, out.getvalue()


class CheckLayersTest(unittest.TestCase):
    def test_includes_of_the_same_or_a_lower_layer_pass(self):
        status, text = run({
            'src/app/doc/vnDoc.cpp': '#include "doc/vnDoc.h"\n#include "engine/GeometryEngine.h"\n'
                                     '#include "wxext/wxConfigEx.h"\n#include <wx/string.h>\n'
                                     '#include "parse/Generated.h"\n',
            'src/core/layout/MUIObject.h': '#include "expr/core/RValue.h"\n',
            'src/app/wxext/wxConfigEx.cpp': '#include "expr/core/RValue.h"\n',
            'src/app/shell/vnApp.cpp': '#include "view/vnDrawView.h"\n',
        })
        self.assertEqual(status, 0, text)

    def test_an_include_across_a_layer_fails_naming_file_line_and_include(self):
        cases = [
            ('src/app/wxext/wxGridEx.cpp', 'shell/vnFrame.h', 'shell', 'toolkit'),
            ('src/app/wxext/wxGridEx.cpp', 'draw/vqDC.h', 'drawing', 'toolkit'),
            ('src/app/draw/vqDC.cpp', 'doc/vnDoc.h', 'document', 'drawing'),
            ('src/app/doc/items/vnPoint.cpp', 'view/vnDrawView.h', 'windows', 'document'),
        ]
        for file, include, upper, lower in cases:
            with self.subTest(file=file, include=include):
                status, text = run({file: f'// a comment\n#include "{include}"\n'})
                self.assertEqual(status, 1)
                self.assertIn(f'{file}:2: includes "{include}" ({upper} layer) from the {lower} layer', text)

    def test_the_core_includes_nothing_of_the_application_side(self):
        for include in ['wxext/wxConfigEx.h', 'draw/vqDC.h', 'doc/vnDoc.h']:
            with self.subTest(include=include):
                status, text = run({'src/core/expr/core/RValue.cpp': f'#include "{include}"\n'})
                self.assertEqual(status, 1)
                self.assertIn(f'src/core/expr/core/RValue.cpp:1: includes "{include}" (src/app/{include}) '
                              'from the toolkit-free core', text)

    def test_each_library_lists_sources_only_on_its_own_side(self):
        core = 'corvane_core_sources(\n  Thing.cpp Thing.h\n)\n'
        app = 'corvane_app_sources(\n  Thing.cpp\n)\n'
        self.assertEqual(run({'src/core/geom/CMakeLists.txt': core, 'src/app/wxext/CMakeLists.txt': app})[0], 0)
        status, text = run({'src/app/wxext/CMakeLists.txt': core, 'src/core/xml/CMakeLists.txt': app})
        self.assertEqual(status, 1)
        self.assertIn('src/app/wxext/Thing.h: a source of corvane_core outside src/core/', text)
        self.assertIn('src/core/xml/Thing.cpp: a source of corvane_app outside src/app/', text)

    def test_a_folder_without_a_layer_fails(self):
        for file in ['src/app/newfolder/Thing.cpp', 'src/newfolder/Thing.cpp', 'src/core/Thing.h']:
            with self.subTest(file=file):
                status, text = run({file: '#include "expr/core/RValue.h"\n'})
                self.assertEqual(status, 1)
                self.assertIn(f'{file}: its folder has no layer', text)


if __name__ == '__main__':
    unittest.main()
