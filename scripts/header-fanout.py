#!/usr/bin/env python3
"""How many translation units rebuild when one header changes, read from ninja's dependency log.

    scripts/header-fanout.py [BUILD_DIR] [HEADER ...]

With no header named, lists the project's headers that the most translation units include (directly or
not). The build directory must have been built once, so that ninja knows every object's includes.
"""
import collections
import os
import subprocess
import sys


def main():
    args = sys.argv[1:]
    build = os.path.abspath(args.pop(0) if args and os.path.isdir(args[0]) else "build")
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True, check=True).stdout
    users = collections.defaultdict(set)
    target = None
    for line in out.splitlines():
        if not line.startswith(" ") and ": #deps" in line:
            target = line.split(":")[0]
        elif line.strip():
            path = os.path.normpath(os.path.join(build, line.strip()))
            if path.startswith(root + os.sep):
                users[os.path.relpath(path, root)].add(target)
    if args:
        for header in args:
            print(f"{len(users.get(os.path.normpath(header), ())):5}  {header}")
        return
    headers = [(len(t), h) for h, t in users.items() if h.endswith(".h") and h.startswith(("src/", "tests/"))]
    for count, header in sorted(headers, reverse=True)[:40]:
        print(f"{count:5}  {header}")


if __name__ == "__main__":
    main()
