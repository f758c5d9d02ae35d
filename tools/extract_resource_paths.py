#!/usr/bin/env python3
"""Lists candidate resource paths named in design documents.

Usage: extract_resource_paths.py DOC.md [DOC.md ...] > tools/resource_paths.txt

Prints every double-quoted string that looks like a packaged resource (a known
folder prefix), an app-asset-folder file (.png/.csv/.txt/.xml) or a built path
prefix (a quoted string followed by `+`), with how many times it appears. The output is a starting point: the
manifest (content/assets.manifest) is curated by hand from it.
"""
import re
import sys

FOLDERS = ("UI/", "Vo/", "proj/", "often/", "kid/", "Sounds/", "Magic/", "item/",
           "vocal/", "So/", "sd/", "comm/", "level1/", "level2/", "level3/")
EXTS = (".png", ".jpg", ".csv", ".txt", ".xml")
QUOTED = re.compile(r'"([^"\n]{1,80})"(\s*\+)?')


def main(paths):
    found = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                for m in QUOTED.finditer(line):
                    s, plus = m.group(1), m.group(2)
                    if not (s.startswith(FOLDERS) or s.endswith(EXTS) or (plus and "/" in s)):
                        continue
                    kind = "prefix" if plus or s.endswith(("/", "_")) else "path"
                    if s not in found:
                        found[s] = [kind, 0]
                    found[s][1] += 1
    for s in sorted(found):
        kind, n = found[s]
        print(f"{kind}\t{n}\t{s}")


if __name__ == "__main__":
    main(sys.argv[1:])
