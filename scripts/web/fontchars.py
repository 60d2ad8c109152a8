#!/usr/bin/env python3
"""Prints every character the game can show, for the page's cut of the CJK
font face: what the assets' texts hold (language tables, content tables, the
privacy page), what the code's own strings hold, and whole blocks of Latin,
punctuation and full-width forms around them."""
import pathlib
import sys

TEXT = {".csv", ".json", ".txt", ".html", ".rf"}
CODE = {".cpp", ".h"}
BLOCKS = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x2190, 0x21FF), (0x25A0, 0x25FF),
          (0x2600, 0x26FF), (0x3000, 0x303F), (0xFF00, 0xFFEF)]

def main(root):
    root = pathlib.Path(root)
    chars = set()
    for lo, hi in BLOCKS:
        chars.update(chr(c) for c in range(lo, hi + 1))
    folders = [(root / "assets", TEXT), (root / "scripts", TEXT)]
    folders += [(root / layer, CODE) for layer in ("engine", "framework", "game")]
    for folder, kinds in folders:
        for f in sorted(folder.rglob("*")):
            if f.is_file() and f.suffix in kinds:
                chars.update(c for c in f.read_text(encoding="utf-8", errors="ignore") if c.isprintable())
    sys.stdout.write("".join(sorted(chars)))

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
