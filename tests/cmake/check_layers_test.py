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
    spec = importlib.util.spec_from_file_location('check_layers', SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


check_layers = load_script()


def run(files, exceptions=None):
    """Checks a tree of {path: text}; returns (exit status, printed text)."""
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w') as f:
                f.write(text)
        if exceptions is not None:
            os.makedirs(os.path.join(root, 'scripts'), exist_ok=True)
            with open(os.path.join(root, 'scripts', 'layer-exceptions.txt'), 'w') as f:
                f.write(exceptions)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_layers.main([root])
        return status, out.getvalue()


class CheckLayersTest(unittest.TestCase):
    def test_includes_of_the_same_or_a_lower_layer_pass(self):
        status, text = run({
            'src/doc/vnDoc.cpp': '#include "doc/vnDoc.h"\n#include "engine/GeometryEngine.h"\n'
                                 '#include "wxext/wxConfigEx.h"\n#include <wx/string.h>\n',
            'src/layout/MUIObject.h': '#include "expr/core/SymExpression.h"\n',
            'src/app/vnApp.cpp': '#include "view/vnDrawView.h"\n',
        })
        self.assertEqual(status, 0, text)

    def test_an_include_across_a_layer_fails_naming_file_line_and_include(self):
        cases = [
            ('src/expr/core/RValue.h', 'doc/vnDoc.h', 'document', 'core'),
            ('src/wxext/wxGridEx.cpp', 'app/vnFrame.h', 'shell', 'toolkit'),
            ('src/layout/MUIObject.cpp', 'draw/vqDC.h', 'drawing', 'core'),
            ('src/doc/items/vnPoint.cpp', 'view/vnDrawView.h', 'windows', 'document'),
        ]
        for file, include, upper, lower in cases:
            with self.subTest(file=file, include=include):
                status, text = run({file: f'// a comment\n#include "{include}"\n'})
                self.assertEqual(status, 1)
                self.assertIn(f'{file}:2: includes "{include}" ({upper} layer) from the {lower} layer', text)

    def test_listed_exceptions_pass_and_stale_ones_fail(self):
        tree = {'src/doc/vnDoc.cpp': '#include "view/vnDrawView.h"\n'}
        self.assertEqual(run(tree, 'src/doc/vnDoc.cpp -> view/vnDrawView.h\n')[0], 0)
        status, text = run({'src/doc/vnDoc.cpp': ''}, 'src/doc/vnDoc.cpp -> view/vnDrawView.h\n')
        self.assertEqual(status, 1)
        self.assertIn('no longer occurs', text)

    def test_core_sources_only_in_folders_of_the_core_or_below(self):
        cmake = 'corvane_core_sources(\n  Thing.cpp Thing.h\n)\n'
        self.assertEqual(run({'src/geom/CMakeLists.txt': cmake, 'src/wxext/CMakeLists.txt': cmake})[0], 0)
        status, text = run({'src/draw/CMakeLists.txt': cmake})
        self.assertEqual(status, 1)
        self.assertIn('src/draw/Thing.cpp: a source of the toolkit-free library', text)

    def test_a_folder_without_a_layer_fails(self):
        status, text = run({'src/newfolder/Thing.cpp': '#include "expr/core/RValue.h"\n'})
        self.assertEqual(status, 1)
        self.assertIn('src/newfolder/Thing.cpp: its folder has no layer', text)


if __name__ == '__main__':
    unittest.main()
