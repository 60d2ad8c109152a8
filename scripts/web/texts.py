#!/usr/bin/env python3
"""Writes the browser page's texts (texts.js) from the game's UI language
table: the rows whose key starts with Web_, and the game's title."""
import csv
import json
import sys

LANGS = ("Chinese", "English")

def main(path):
    tables = {lang: {} for lang in LANGS}
    with open(path, encoding="utf-8-sig", newline="") as f:
        for row in csv.DictReader(f):
            key = row.get("key") or ""
            if key.startswith("Web_") or key == "UI_GameTitle":
                for lang in LANGS:
                    if not row.get(lang):
                        sys.exit(f"{path}: {key} has no {lang} text")
                    tables[lang][key] = row[lang]
    print("// Written by scripts/web/texts.py from " + path.rsplit("/", 1)[-1] + ".")
    print("window.RINGFORGE_TEXTS = " + json.dumps(tables, ensure_ascii=False, indent=1) + ";")

if __name__ == "__main__":
    main(sys.argv[1])
