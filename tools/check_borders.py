#!/usr/bin/env python3
"""Checks the include rules of docs/architecture.md and lists every line that breaks one."""
import re
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "src"
MAY_INCLUDE = {"engine": {"engine"}, "game": {"engine", "game"}, "sandbox": {"sandbox"}}
# A game header includes its own layer and lower ones. Every folder not listed is a feature, above them all.
GAME_LAYERS = ["foundation", "backend", "data", "services", "ui"]
PLATFORM = re.compile(
    r"SDL|epoxy/|GL|EGL/|pango/|cairo|librsvg/|fontconfig/|curl/|boost/|bt[A-Z]|Bullet|LinearMath/|[Rr]ecast|Detour"
    r"|AL/|sndfile|openssl/|zlib|sqlite3|pugixml"
)
INCLUDE = re.compile(r'\s*#\s*include\s*(["<])(.+?)[">]')


def layer(folder):
    return GAME_LAYERS.index(folder) if folder in GAME_LAYERS else len(GAME_LAYERS)


def is_private(path):
    """Private headers are those in a folder called `private`, and all of the sandbox's but its front door."""
    return "private" in path.parts or (path.parts[0] == "sandbox" and path != Path("sandbox/sandbox.h"))


def fault(path, quote, target):
    component = path.parts[0]
    hides_its_includes = path.suffix == ".cpp" or is_private(path)
    if quote == "<":
        if PLATFORM.match(target) and (component == "game" or not hides_its_includes):
            return "a platform library stays in the .cpp files and private headers of the engine and the sandbox"
        return None

    included = Path(target)
    if included.parts[0] not in MAY_INCLUDE[component]:
        return f"{component} may not include {included.parts[0]}"
    if is_private(included) and (included.parts[0] != component or not hides_its_includes):
        return "that header is private"
    if path.suffix == ".h" and component == included.parts[0] == "game":
        if layer(included.parts[1]) > layer(path.parts[1]):
            return "headers include downward only; declare the class ahead"
    return None


def main():
    faults = 0
    for file in sorted(SOURCE.glob("*/**/*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        path = file.relative_to(SOURCE)
        for number, line in enumerate(file.read_text().splitlines(), 1):
            if (include := INCLUDE.match(line)) and (reason := fault(path, *include.groups())):
                print(f"src/{path}:{number}: {include[2]}: {reason}")
                faults += 1
    return 1 if faults else 0


sys.exit(main())
