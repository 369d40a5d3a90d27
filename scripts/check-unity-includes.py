#!/usr/bin/env python3
"""Checks that the files a unity build compiles in groups also compile alone.

A unity group compiles several source files as one, so a file that forgets
to include a header still compiles when an earlier file of its group
includes it; the build without unity groups (CORVANE_UNITY=OFF, the
developer's build) then fails on it. This script compiles each such file by
itself with -fsyntax-only, with the flags its group is compiled with, and
reports every file that does not compile alone.

Which files: the build's own list. CMake writes every compile command into
compile_commands.json; a unity group's entry names a generated file that
includes the group's sources in order. The first source of a group sees
nothing before it, so it is checked by the build itself; every later one is
checked here. With --all, every source of the build is checked (useful in a
build directory configured with -DCORVANE_UNITY=OFF, to check the whole tree
without building it).

Usage: check-unity-includes.py [--all] [--jobs N] [--launcher PROGRAM]
                               [--list] BUILD_DIR [SOURCE...]
  --launcher  runs each compile through PROGRAM (the build's compiler
              launcher, e.g. ccache, which keeps the result of a file whose
              inputs did not change); a CMake list gives its arguments too
  --list      prints the files that would be checked, and checks nothing
  SOURCE      checks only these sources (of the build's list)
Exit status 0 when every file compiles alone, 1 otherwise.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import time

UNITY_FILE = re.compile(r'[/\\]Unity[/\\]unity_[^/\\]*\.(cxx|cpp|c)$')
UNITY_MEMBER = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# Options of the build's command that name or shape its output; a syntax
# check writes nothing.
DROP_WITH_VALUE = {'-o', '-MF', '-MT', '-MQ'}
DROP_ALONE = {'-c', '-MD', '-MMD', '-MP'}


class Check:
    """One source file and the command that compiles it by itself."""

    def __init__(self, source, directory, arguments, group):
        self.source = source
        self.directory = directory
        self.arguments = arguments
        self.group = group


def entry_arguments(entry):
    if 'arguments' in entry:
        return list(entry['arguments'])
    return shlex.split(entry['command'])


def syntax_only(arguments, compiled, source):
    """The build's command for `compiled`, turned into a syntax check of `source`."""
    out = []
    skip = False
    for a in arguments:
        if skip:
            skip = False
            continue
        if a in DROP_WITH_VALUE:
            skip = True
            continue
        if a in DROP_ALONE or any(a.startswith(o) and len(a) > len(o) for o in ('-o', '-MF', '-MT', '-MQ')):
            continue
        if a == compiled:
            continue
        out.append(a)
    return out[:1] + ['-fsyntax-only'] + out[1:] + [source]


def unity_members(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return UNITY_MEMBER.findall(f.read())


def checks_of(build_dir, check_all):
    """The checks the build's compile_commands.json calls for."""
    path = os.path.join(build_dir, 'compile_commands.json')
    with open(path, encoding='utf-8') as f:
        entries = json.load(f)
    checks = {}
    for entry in entries:
        compiled = entry['file']
        directory = entry.get('directory', build_dir)
        if not os.path.isabs(compiled):
            compiled = os.path.normpath(os.path.join(directory, compiled))
        arguments = entry_arguments(entry)
        if UNITY_FILE.search(compiled):
            members = unity_members(compiled)
            group = os.path.basename(compiled)
            chosen = members if check_all else members[1:]
        else:
            group = None
            chosen = [compiled] if check_all else []
        for source in chosen:
            if not source.endswith(('.cpp', '.cc', '.cxx', '.c')):
                continue
            # A file two targets share is checked once (with the first
            # target's flags: both compile it in a group of their own).
            checks.setdefault(source, Check(source, directory,
                                            syntax_only(arguments, entry['file'], source), group))
    return sorted(checks.values(), key=lambda c: c.source)


def run_check(check, launcher, env):
    command = launcher + check.arguments
    started = time.monotonic()
    result = subprocess.run(command, cwd=check.directory, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            errors='replace')
    return check, result.returncode, result.stdout, time.monotonic() - started


def default_jobs():
    try:
        return max(1, len(os.sched_getaffinity(0)))
    except AttributeError:
        return os.cpu_count() or 1


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('build_dir')
    parser.add_argument('sources', nargs='*')
    parser.add_argument('--all', action='store_true')
    parser.add_argument('--list', action='store_true')
    parser.add_argument('--jobs', type=int, default=0)
    parser.add_argument('--launcher', default='')
    args = parser.parse_args(argv)

    checks = checks_of(args.build_dir, args.all)
    if args.sources:
        wanted = {os.path.realpath(s) for s in args.sources}
        checks = [c for c in checks if os.path.realpath(c.source) in wanted]
    if args.list:
        for c in checks:
            print(c.source)
        return 0

    # A CMake list: the launcher and its arguments (e.g. env VAR=... ccache).
    launcher = [a for a in args.launcher.split(';') if a and not a.endswith('NOTFOUND')]
    env = dict(os.environ)
    if any(os.path.basename(a) == 'ccache' for a in launcher):
        # As scripts/build.sh: clones of the tree in other folders share results.
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        env.setdefault('CCACHE_BASEDIR', root)
        env.setdefault('CCACHE_NOHASHDIR', 'true')
    jobs = args.jobs or default_jobs()
    started = time.monotonic()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for check, status, output, _ in pool.map(lambda c: run_check(c, launcher, env), checks):
            if status != 0:
                failed.append(check)
                where = f' (its unity group {check.group} hides it)' if check.group else ''
                print(f'FAILED: {check.source} does not compile alone{where}:')
                print(output.rstrip())
                print()
    wall = time.monotonic() - started
    usage = os.times()
    cpu = usage.children_user + usage.children_system
    print(f'{len(checks)} files checked alone with -fsyntax-only in {wall:.0f} s '
          f'({cpu:.0f} s CPU, {jobs} jobs); {len(failed)} failed')
    if failed:
        print('Each failed file uses a name whose header it does not include; in the unity build '
              'an earlier file of its group included it. Include the headers it uses:')
        for c in failed:
            print(f'  {c.source}')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
