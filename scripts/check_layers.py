#!/usr/bin/env python3
"""Fails when a file crosses a wall between modules. Reads the files on disk (tracked or not, in a git
checkout or not) below every module folder of cmake/modules.txt, and refuses:
- an include of another module's header unless the table lets the file's module use that module,
  directly or through the modules it uses; any include form counts (quotes, angle brackets, __has_include);
- an include by a relative path (`../`, `./`): headers are included by their path from the repository root;
- a platform header (SDL, GL, epoxy, emscripten, Bullet) outside the folders its group names;
- a header below a `detail/` folder included from outside the folder that holds that `detail/`;
- in engine/backends/: deciding by a tag (the tag calls, a tag compared with `==` or `!=`, a tag the
  scene files or the game's tag list name, compared) or naming an operation the game registers or its scene files
  bind, bare or as "Component.Operation".
Usage: check_layers.py [ROOT] (the repository root by default)."""

import fnmatch
import json
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]|__has_include\s*\(\s*([<"])([^>"]+)[>"]')
TAG_CALL = re.compile(r"\b(compareTag|setTag|findWithTag|findAllWithTag)\s*\(")
TAG_COMPARED = re.compile(r"\btag\b(\s*\(\s*\))?\s*[!=]=|[!=]=\s*[\w.>\-]*\btag\b\s*(\(\s*\))?")
STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
BACKENDS = "engine/backends"


def read_table(root):
    modules, groups = {}, []
    with open(os.path.join(root, "cmake", "modules.txt"), encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "module" and len(words) >= 4:
                modules[words[1]] = (words[2], [w for w in words[3:] if w != "-"])
            elif words[0] == "headers" and ":" in words[3:-1]:
                split = words.index(":", 3)
                groups.append((words[1], words[2:split], words[split + 1:]))
            else:
                sys.exit(f"cmake/modules.txt:{number}: expected 'module NAME FOLDER USES...' or "
                         "'headers GROUP PATTERNS... : FOLDERS...'")
    for name, (_, uses) in modules.items():
        for used in uses:
            if used not in modules:
                sys.exit(f"cmake/modules.txt: module {name} uses {used}, which is not in the table")
    return modules, groups


def reachable(modules):
    """Every module each module may use: the table's edges, followed through."""
    closure = {}
    for name in modules:
        seen, todo = set(), list(modules[name][1])
        while todo:
            used = todo.pop()
            if used not in seen:
                seen.add(used)
                todo.extend(modules[used][1])
        closure[name] = seen
    return closure


def under(path, folder):
    return path == folder or path.startswith(folder + "/")


def module_of(path, modules):
    owners = [(len(folder), name) for name, (folder, _) in modules.items() if under(path, folder)]
    return max(owners)[1] if owners else None


def source_files(root, modules):
    folders = {folder for folder, _ in modules.values()}
    outermost = sorted(f for f in folders if not any(f != g and under(f, g) for g in folders))
    for folder in outermost:
        for directory, subdirs, files in os.walk(os.path.join(root, folder)):
            subdirs[:] = sorted(d for d in subdirs if d != "node_modules")
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def game_words(root, modules):
    """The tags and operation names the game owns: from its scene files and its sources."""
    tags, operations = set(), set()

    def walk(value):
        if isinstance(value, dict):
            for key, item in value.items():
                if key == "tag" and isinstance(item, str) and item:
                    tags.add(item)
                elif key == "operation" and isinstance(item, str) and item:
                    operations.add(item)
                walk(item)
        elif isinstance(value, list):
            for item in value:
                walk(item)

    for directory, _, files in os.walk(os.path.join(root, "data")):
        for name in files:
            if name.endswith(".json"):
                try:
                    with open(os.path.join(directory, name), encoding="utf-8") as f:
                        walk(json.load(f))
                except (OSError, ValueError):
                    pass  # the scene loader reports a broken data file; it names no words here
    for path in source_files(root, modules):
        if not (under(path, "game") or under(path, "vehicle")):
            continue
        text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
        operations.update(re.findall(r'\.operation\(\s*"([A-Za-z_]\w*)"', text))
        tags.update(re.findall(r'\bconstexpr\s+(?:const\s+)?char\s+k\w*Tag\w*\[\]\s*=\s*"([^"]+)"', text))
        tags.update(re.findall(r'\b[Tt]ag\w*\s*=\s*"([^"]+)"', text) if under(path, "game/core") else [])
    return tags, operations


class Checker:
    def __init__(self, root):
        self.root = root
        self.modules, self.groups = read_table(root)
        self.closure = reachable(self.modules)
        self.tops = {folder.split("/")[0] for folder, _ in self.modules.values()}
        self.failures = []

    def fail(self, path, number, text):
        self.failures.append(f"{path}:{number}: {text}")

    def run(self):
        tags, operations = game_words(self.root, self.modules)
        for path in source_files(self.root, self.modules):
            with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as f:
                lines = f.read().split("\n")
            for number, line in enumerate(lines, 1):
                self.check_include(path, number, line)
                if under(path, BACKENDS):
                    self.check_backend_line(path, number, line, tags, operations)
        return self.failures

    def check_include(self, path, number, line):
        match = INCLUDE.search(line)
        if not match:
            return
        quote = match.group(1) or match.group(3)
        target = match.group(2) or match.group(4)
        parts = target.split("/")
        if ".." in parts or parts[0] == ".":
            self.fail(path, number, f'includes "{target}" by a relative path; include it by its path '
                      "from the repository root")
            return
        if parts[0] in self.tops or os.path.isfile(os.path.join(self.root, target)):
            self.check_project_include(path, number, target)
        elif quote == '"' and os.path.isfile(os.path.join(self.root, os.path.dirname(path), target)):
            self.check_project_include(path, number, os.path.dirname(path) + "/" + target)
        else:
            self.check_platform_include(path, number, target)

    def check_project_include(self, path, number, target):
        source, used = module_of(path, self.modules), module_of(target, self.modules)
        if used is None:
            self.fail(path, number, f'includes "{target}", which belongs to no module of cmake/modules.txt')
        elif used != source and used not in self.closure[source]:
            self.fail(path, number, f'module {source} includes "{target}" of module {used}, which '
                      "cmake/modules.txt does not let it use")
        parts = target.split("/")
        if "detail" in parts[:-1]:
            owner = "/".join(parts[:parts.index("detail")])
            if not under(path, owner):
                self.fail(path, number, f'includes "{target}", a header inside {owner}/ only')

    def check_platform_include(self, path, number, target):
        for group, patterns, folders in self.groups:
            if any(fnmatch.fnmatchcase(target, p) for p in patterns):
                if not any(under(path, folder) for folder in folders):
                    self.fail(path, number, f'includes the {group} header "{target}", which only '
                              f"{', '.join(folders)} may include")
                return

    def check_backend_line(self, path, number, line, tags, operations):
        code = line.split("//")[0]
        if TAG_CALL.search(code) or TAG_COMPARED.search(code):
            self.fail(path, number, "the backend decides by a tag")
        for literal in STRING_LITERAL.findall(code):
            name = literal.split(".")[-1] if re.fullmatch(r"[A-Za-z_]\w*\.[A-Za-z_]\w*", literal) else literal
            if literal in tags and re.search(r'[!=]=\s*"' + re.escape(literal) + r'"|"' + re.escape(literal)
                                             + r'"\s*[!=]=', code):
                self.fail(path, number, f'the backend compares with the game tag "{literal}"')
            elif name in operations:
                self.fail(path, number, f'the backend names the game operation "{literal}"')


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    failures = Checker(root).run()
    for failure in failures:
        print(f"layers: {failure}", file=sys.stderr)
    if failures:
        return 1
    print("layers: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
