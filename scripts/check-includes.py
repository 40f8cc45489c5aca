#!/usr/bin/env python3
"""Fails when an include in src/ runs up the layers.

Each folder right under src/ is a layer and one library. A layer includes its own headers and
those of the layers in its row of LAYERS below, never one above it, so no two folders of
different layers include each other. The build runs this before it compiles a layer, and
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
    if failed:
        print("check-includes: an include runs up the layers (see scripts/check-includes.py)",
              file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
