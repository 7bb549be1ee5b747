#!/usr/bin/env python3
"""Writes each C++ example of the guide's pages to a file of its own, for the contexts in testing/docs to compile.

    docs-examples.py OUTPUT CONTEXTS PAGE...

The examples of a page NAME.md are NAME-1.inc, NAME-2.inc, ... in the order of the page, and testing/docs/NAME.cpp
includes every one of them where its names mean what the page says. A file is written only when its text changed, so
that only the contexts of changed examples compile again. Fails on an example that no context includes, and on an
include of an example that the page no longer has.
"""
import pathlib
import re
import sys

FENCE = re.compile(r"^```cpp\n(.*?)^```$", re.MULTILINE | re.DOTALL)


def main(output, contexts, pages):
    output, contexts = pathlib.Path(output), pathlib.Path(contexts)
    output.mkdir(parents=True, exist_ok=True)
    faults = []
    wanted = set()
    for page in map(pathlib.Path, pages):
        stem = page.stem.lower()
        page_text = page.read_text(encoding="utf-8")
        # Each example with the line of the page where its code starts, so that the compiler names the page's lines.
        examples = [(page_text.count("\n", 0, match.start(1)) + 1, match.group(1))
                    for match in FENCE.finditer(page_text)]
        context = contexts / f"{stem}.cpp"
        included = set(re.findall(rf'#include "({re.escape(stem)}-[0-9]+\.inc)"', context.read_text())) \
            if context.exists() else set()
        names = set()
        for number, (line, example) in enumerate(examples, start=1):
            name = f"{stem}-{number}.inc"
            names.add(name)
            wanted.add(name)
            target = output / name
            text = f'#line {line} "{page.relative_to(page.parents[1]) if page.parent.name == "docs" else page.name}"\n{example}'
            if not target.exists() or target.read_text(encoding="utf-8") != text:
                target.write_text(text, encoding="utf-8")
            if name not in included:
                faults.append(f"{page.name}: example {number} is compiled by no context; include {name} in {context}")
        for name in sorted(included - names):
            faults.append(f"{context}: includes {name}, but {page.name} has no such example")
    for stale in output.glob("*.inc"):
        if stale.name not in wanted:
            stale.unlink()
    if faults:
        sys.exit("\n".join(faults))
    (output / "stamp").touch()


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
