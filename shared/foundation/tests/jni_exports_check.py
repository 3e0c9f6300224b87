#!/usr/bin/env python3
"""Checks that the system library exports every native method that the Java side declares.

Usage: jni_exports_check.py LIBRARY JAVA_SOURCE_DIR
Every `native` method of a class below JAVA_SOURCE_DIR (the test-only fenn/standin package
aside) must be a defined dynamic symbol of LIBRARY under its JNI name.
"""
import pathlib
import re
import subprocess
import sys

NATIVE = re.compile(r"^\s*(?:(?:public|protected|private|static|final|synchronized)\s+)*native\s+"
                    r"[\w\[\]<>.]+\s+(\w+)\s*\(", re.MULTILINE)


def jni_escape(name):
    return name.replace("_", "_1")


def main():
    library, java_dir = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out = subprocess.run(["nm", "-D", "--defined-only", str(library)], check=True,
                         capture_output=True, text=True).stdout
    exported = {line.split()[-1] for line in out.splitlines() if line.strip()}
    wanted = []
    for source in sorted(java_dir.rglob("*.java")):
        relative = source.relative_to(java_dir).with_suffix("")
        if relative.parts[:2] == ("fenn", "standin"):
            continue
        prefix = "Java_" + "_".join(jni_escape(part) for part in relative.parts)
        for method in NATIVE.findall(source.read_text(encoding="utf-8")):
            wanted.append(prefix + "_" + jni_escape(method))
    missing = [name for name in wanted if name not in exported]
    for name in missing:
        print("not exported:", name)
    print(f"{len(wanted) - len(missing)} of {len(wanted)} native methods exported")
    return 1 if missing or not wanted else 0


if __name__ == "__main__":
    sys.exit(main())
