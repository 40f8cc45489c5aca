#!/usr/bin/env python3
"""Fails when an include in src/ runs up the layers, or when folders include each other.

Each folder right under src/ is a layer and one library. A layer includes its own headers and
those of the layers in its row of LAYERS below, never one above it, so no two folders of
different layers include each other. Inside a layer the folders two below src/ (framework/core,
views/gui; a layer's own top-level files count as the folder "views/") form no cycle of includes
either, so that each of them could be read, and tested, over the ones it uses alone. The platform's
own folders are exempt from that second rule. The build runs this before it compiles a layer, and
.ci/run runs it too.

usage: scripts/check-includes.py [REPO]
"""

import pathlib
import re
import sys

# What each layer may include besides itself, lowest layer first.
LAYERS = {
    "platform": [],
    "framework": ["platform"],
    # The rules engines link the runtime layer's base alone, nothing that draws.
    "engine": ["platform"],
    "bridge": ["engine", "framework", "platform"],
    "model": ["bridge", "engine", "framework", "platform"],
    "views": ["model", "bridge", "engine", "framework", "platform"],
    "flow": ["views", "model", "bridge", "engine", "framework", "platform"],
    "app": ["flow", "views", "model", "bridge", "engine", "framework", "platform"],
}

# The platform folders of trivok_platform_base, the only part of the platform the engines link.
ENGINE_PLATFORM = {"crypto", "json", "loop", "numbers", "storage", "worker"}

# Known upward includes, each to be removed: (including file under src/, included header).
# An entry that no longer occurs is an error too, so that the table only shrinks.
EXCEPTIONS = set()

# Includes between two folders of one layer that still close a cycle, each an edge (from folder,
# to folder) left out of the cycle check until the code is untangled. An entry that no longer
# occurs is an error, so that the table only shrinks.
FOLDER_EXCEPTIONS = {
    # The frame's services (core/net, SystemManager) read the device's configuration and events
    # in mobile, while mobile is built on the event bus, the languages and those services.
    ("framework/core", "framework/mobile"),
    # The shared tables (EVENTS, GameLanguage) are built on the event bus and the languages of
    # core, and core's services read those tables.
    ("framework/core", "framework/shared"),
    # The display manager makes the root view, which reads the system manager's configuration.
    ("framework/core", "framework/view"),
    # The banner reads the device configuration that the device manager, which makes it, holds.
    ("framework/ads", "framework/mobile"),
    # gui holds both the widgets the screens are built of and the dialogs and layout factory
    # over them, which draw boards and pieces of gameViews and register the main screen's panels.
    ("views/gui", "views/gameViews"),
    ("views/gui", "views/globalMap"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def offences(src: pathlib.Path):
    """Yields (file, line number, header, why) for each include that leaves its layer's rights."""
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".hpp", ".h") or not path.is_file():
            continue
        rel = path.relative_to(src).as_posix()
        layer = rel.split("/", 1)[0]
        if layer not in LAYERS:
            yield rel, 0, "", f"{layer} is no layer of the table"
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            target = header.split("/", 1)[0]
            if target not in LAYERS or target == layer:
                continue
            if target not in LAYERS[layer]:
                yield rel, number, header, f"{layer} may not include {target}"
            elif layer == "engine" and header.split("/")[1] not in ENGINE_PLATFORM:
                yield rel, number, header, "the engines use the platform's base alone"


def folder_of(path: str) -> str:
    """The folder two below src/ that holds a file, as "layer/sub" or "layer/" for the top."""
    parts = path.split("/")
    return parts[0] + "/" + (parts[1] if len(parts) > 2 else "")


def folder_edges(src: pathlib.Path):
    """Maps (from folder, to folder) to the first include that makes that edge, as file:line."""
    edges = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".hpp", ".h") or not path.is_file():
            continue
        rel = path.relative_to(src).as_posix()
        lines = path.read_text(errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match or match.group(1).split("/", 1)[0] not in LAYERS:
                continue
            source, target = folder_of(rel), folder_of(match.group(1))
            if source == target or (source.startswith("platform/") and target.startswith("platform/")):
                continue
            edges.setdefault((source, target), f"src/{rel}:{number}: includes {match.group(1)}")
    return edges


def cycles(edges):
    """The strongly connected sets of more than one folder (Tarjan), each sorted."""
    graph = {}
    for source, target in edges:
        graph.setdefault(source, []).append(target)
        graph.setdefault(target, [])
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in graph[node]:
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(found)


def cycle_offences(src: pathlib.Path):
    """Yields one message per cycle of folders and per exception that no longer occurs."""
    edges = folder_edges(src)
    for edge in sorted(FOLDER_EXCEPTIONS - edges.keys()):
        yield f"{edge[0]} no longer includes {edge[1]}: drop it from FOLDER_EXCEPTIONS"
    kept = {edge: where for edge, where in edges.items() if edge not in FOLDER_EXCEPTIONS}
    for component in cycles(kept):
        members = set(component)
        yield "folders that include each other: " + " ".join(component)
        for (source, target), where in sorted(kept.items()):
            if source in members and target in members:
                yield f"  {source} -> {target}: {where}"


def main() -> int:
    repo = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[1])
    found = set()
    failed = False
    for rel, number, header, why in offences(repo / "src"):
        if (rel, header) in EXCEPTIONS:
            found.add((rel, header))
            continue
        print(f"src/{rel}:{number}: includes {header}: {why}", file=sys.stderr)
        failed = True
    for rel, header in sorted(EXCEPTIONS - found):
        print(f"src/{rel}: no longer includes {header}: drop it from EXCEPTIONS", file=sys.stderr)
        failed = True
    for message in cycle_offences(repo / "src"):
        print(message, file=sys.stderr)
        failed = True
    if failed:
        print("check-includes: an include runs up the layers or closes a cycle of folders (see scripts/check-includes.py)",
              file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
