#!/usr/bin/env python3
"""Every project include points down the tree's floors, never up:
platform < bridge < engine, platform < common < update < app."""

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
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def floor(path):
    """The folder a file counts under; platform/sim and platform/windows are platform."""
    return path.parts[0]


def main():
    root = Path(sys.argv[1])
    wrong = []
    for folder, allowed in ALLOWED.items():
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            rel = source.relative_to(root)
            for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
                m = INCLUDE.match(line)
                if m and m.group(1) in ALLOWED and m.group(1) != floor(rel) and m.group(1) not in allowed:
                    wrong.append(f"{rel}:{number}: {floor(rel)}/ includes {m.group(1)}/")
    for w in wrong:
        print(w)
    print(f"{len(wrong)} upward include(s)" if wrong else "every include points downward")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
