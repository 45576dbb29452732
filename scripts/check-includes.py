#!/usr/bin/env python3
"""Fails when a source file includes a folder that docs/architecture.md does not allow it to.

Every library publishes the repository root as its include folder, so nothing in the compiler
stops `table/` from including `slot/`; this check does. The table "folder | may include" in
docs/architecture.md is the rule: a folder is the longest row that a path starts with, `SDL`
stands for the SDL headers, and "any folder" allows everything. A source folder without a row
fails too, so a new folder is placed in the picture before it is used, and so does a table
whose arrows close a circle. A header under an `internal/` folder is private to the folder that
holds it: only that folder's own files (and tests and benchmarks) may include it.
"""
import os
import re
import sys

RULES = os.path.join("docs", "architecture.md")
SKIPPED = {"build", "docs", "assets", "packaging", "scripts"}
SOURCE = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SDL = "SDL"
ANY = "*"


def read_rules(root):
    """{folder: set of folders it may include} from the first "folder" table of RULES."""
    rules = {}
    in_table = False
    with open(os.path.join(root, RULES), encoding="utf-8") as text:
        for line in text:
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if not line.lstrip().startswith("|") or len(cells) < 2:
                if in_table:
                    break
                continue
            if cells[0].lower() == "folder":
                in_table = True
                continue
            if not in_table or set(cells[0]) <= set("-: "):
                continue
            names = re.findall(r"`([^`]+)`", cells[0])
            allowed = {name.rstrip("/") for name in re.findall(r"`([^`]+)`", cells[1])}
            if "any folder" in cells[1]:
                allowed.add(ANY)
            for name in names:
                rules[name.rstrip("/")] = allowed
    if not rules:
        sys.exit(f"check-includes: no 'folder | may include' table in {RULES}")
    return rules


def circle_in(rules):
    """A list of folders whose allowed arrows lead back to the first, or None."""
    arrows = {folder: {to for to in allowed if to in rules} for folder, allowed in rules.items()
              if ANY not in allowed}
    done = set()

    def visit(folder, path):
        if folder in path:
            return path[path.index(folder):] + [folder]
        if folder in done or folder not in arrows:
            return None
        for to in sorted(arrows[folder]):
            found = visit(to, path + [folder])
            if found:
                return found
        done.add(folder)
        return None

    for folder in sorted(arrows):
        found = visit(folder, [])
        if found:
            return found
    return None


def owner_of_internal(path):
    """The folder whose private part `path` is (the one holding its internal/), or None."""
    parts = path.split("/")
    return "/".join(parts[:parts.index("internal")]) if "internal" in parts[:-1] else None


def folder_of(path, rules):
    """The longest row of the table that `path` (relative, with /) lies in, or None."""
    parts = path.split("/")[:-1]
    for depth in range(len(parts), 0, -1):
        candidate = "/".join(parts[:depth])
        if candidate in rules:
            return candidate
    return None


def source_files(root):
    for top in sorted(os.listdir(root)):
        if top.startswith(".") or top in SKIPPED or not os.path.isdir(os.path.join(root, top)):
            continue
        for directory, folders, files in os.walk(os.path.join(root, top)):
            folders[:] = sorted(f for f in folders if not f.startswith("."))
            for name in sorted(files):
                if name.endswith(SOURCE):
                    yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def target_of(root, path, bracket, included):
    """The repository path an include names, SDL, or None (the standard library, ...)."""
    if bracket == "<":
        return SDL if included.startswith("SDL") else None
    for base in ("", os.path.dirname(path)):
        candidate = os.path.normpath(os.path.join(base, included)).replace(os.sep, "/")
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def check(root):
    """The violations found, as lines, and how many files were read."""
    rules = read_rules(root)
    problems = []
    circle = circle_in(rules)
    if circle:
        problems.append(f"{RULES}: the allowed arrows close a circle: " +
                        " -> ".join(f"{folder}/" for folder in circle))
    unplaced = set()
    files = 0
    for path in source_files(root):
        files += 1
        folder = folder_of(path, rules)
        if folder is None:
            unplaced.add(path.split("/")[0])
            continue
        allowed = rules[folder]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = target_of(root, path, match.group(1), match.group(2))
                if target is None:
                    continue
                owner = None if target == SDL else owner_of_internal(target)
                if owner and ANY not in allowed and not path.startswith(owner + "/"):
                    problems.append(f"{path}:{number}: {target} is private to {owner}/ "
                                    f"({match.group(2)})")
                    continue
                to = SDL if target == SDL else folder_of(target, rules)
                if to is None or to == folder or ANY in allowed or to in allowed:
                    continue
                problems.append(f"{path}:{number}: {folder}/ may not include {to}"
                                f"{'' if to == SDL else '/'} ({match.group(2)}); "
                                f"see the table in {RULES}")
    for top in sorted(unplaced):
        problems.append(f"{top}/: a source folder with no row in the table of {RULES}")
    return problems, files


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems, files = check(os.path.abspath(root))
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"includes: {len(problems)} arrow(s) against the architecture", file=sys.stderr)
        return 1
    print(f"includes: the {files} source files follow the arrows of {RULES}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
