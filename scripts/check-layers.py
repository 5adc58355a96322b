#!/usr/bin/env python3
"""Fails when the folders of the libraries include each other in a circle.

The build already refuses an include of a higher library (each library's
include path is its own folder); this also covers the sub-folders within a
library, e.g. platform/chart_qcp and platform/widgets.
"""
import os
import re
import sys

LIBRARIES = ["core", "platform", "windows", "app"]


def include_edges(root):
    edges = {}
    for lib in LIBRARIES:
        for folder, _, files in os.walk(os.path.join(root, lib)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                source = os.path.relpath(folder, root)
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    included = re.findall(r'#include "([^"]+)"', f.read())
                for header in included:
                    for lib_below in LIBRARIES:
                        candidate = os.path.join(root, lib_below, header)
                        if os.path.exists(candidate):
                            target = os.path.relpath(os.path.dirname(candidate), root)
                            if target != source:
                                edges.setdefault(source, set()).add(target)
    return edges


def find_circle(edges):
    state = {}  # folder -> "open" while on the path, "done" once finished

    def visit(folder, path):
        state[folder] = "open"
        for target in sorted(edges.get(folder, ())):
            if state.get(target) == "open":
                return path[path.index(target):] + [target]
            if target not in state:
                circle = visit(target, path + [target])
                if circle:
                    return circle
        state[folder] = "done"
        return None

    for folder in sorted(edges):
        if folder not in state:
            circle = visit(folder, [folder])
            if circle:
                return circle
    return None


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    circle = find_circle(include_edges(root))
    if circle:
        print("folders include each other in a circle: " + " -> ".join(circle))
        return 1
    print("layers: no circle of includes between folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
