#!/usr/bin/env python3
"""Every project include points down the tree's floors, never up:
platform < bridge < engine, platform < common < update < app."""

import os
import re
import sys
from pathlib import Path

# What each folder may include besides itself.
ALLOWED = {
    "platform": set(),
    "bridge": {"platform"},
    "engine": {"bridge", "platform"},
    "common": {"platform"},
    "update": {"common", "bridge", "platform"},
    "app": {"update", "common", "engine", "bridge", "platform"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def floor(path):
    """The folder a file counts under; platform/sim and platform/windows are platform."""
    return path.parts[0]


def included_floor(root, source, name):
    """The floor an include lands on, or None outside the floors. As the
    compiler does, a quoted name is looked for beside the including file
    first ("../app/x.h" always is), then from the tree's root."""
    beside = source.parent / name
    if name.startswith(("./", "../")) or beside.exists():
        target = Path(os.path.normpath(beside))
    else:
        target = Path(os.path.normpath(root / name))
    try:
        parts = target.relative_to(root).parts
    except ValueError:
        return None
    return parts[0] if len(parts) > 1 else None


def main():
    root = Path(os.path.abspath(sys.argv[1]))
    wrong = []
    for folder, allowed in ALLOWED.items():
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            rel = source.relative_to(root)
            for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
                m = INCLUDE.match(line)
                target = m and included_floor(root, source, m.group(1))
                if target in ALLOWED and target != floor(rel) and target not in allowed:
                    wrong.append(f"{rel}:{number}: {floor(rel)}/ includes {target}/")
    for w in wrong:
        print(w)
    print(f"{len(wrong)} upward include(s)" if wrong else "every include points downward")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
