#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Adds to an installed Windows folder the Qt pieces and DLLs its programs need, and no more.

- the QML modules the app's QML imports, as Qt's qmlimportscanner finds them (following the
  modules' own imports), each module's own files without its tooling files. QtQuick.Controls
  names every Qt Quick Controls style as an optional import, so the scanner finds them all:
  of those, only the styles named with --style (those the app's own style falls back on) go;
- the Qt plug-ins named with --plugin (platform, TLS back-end);
- every DLL that a program, library or plug-in of the folder imports, found in the --search
  folders (Qt's, zint's and QCoro's, the compiler's run-time), and what those import in turn.
  A DLL found in none of them is the system's;
- qt.conf, so that Qt finds the plug-ins and QML modules in the folder and not where it was
  built.

Usage: deploy.py --folder DIR --objdump OBJDUMP --qmlimportscanner TOOL --qml-sources DIR
                 --qml-modules DIR --style Material ... --plugins DIR
                 --plugin platforms/qwindows.dll ...
                 --search DIR ...
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

# Files of a QML module folder that only tools read.
TOOLING_SUFFIXES = (".qmltypes", ".debug", ".a", ".prl", ".cmake", ".pdb")
QT_CONF = "[Paths]\nPrefix = .\nPlugins = plugins\nQmlImports = qml\n"


def imported_dlls(objdump, path):
    out = subprocess.run([objdump, "-p", path], check=True, capture_output=True, text=True).stdout
    return [line.split(":", 1)[1].strip() for line in out.splitlines() if "DLL Name:" in line]


def holds_module(folder):
    return any("qmldir" in files for _, _, files in os.walk(folder))


def copy_module(source, target):
    """Copies a module's own files, leaving out tooling files and the folders of the modules
    nested in it (each is copied when it is wanted itself)."""
    os.makedirs(target, exist_ok=True)
    for entry in os.scandir(source):
        if entry.is_dir():
            if not holds_module(entry.path):
                shutil.copytree(entry.path, os.path.join(target, entry.name), dirs_exist_ok=True)
        elif not entry.name.endswith(TOOLING_SUFFIXES):
            shutil.copy2(entry.path, os.path.join(target, entry.name))


def unchosen_style(name, styles):
    """Whether the module `name` is a Qt Quick Controls style (or its part) not in `styles`."""
    parts = name.split(".")
    if name == "QtQuick.NativeStyle":
        return not {"Windows", "macOS", "iOS"} & set(styles)
    return (len(parts) > 2 and parts[:2] == ["QtQuick", "Controls"] and parts[2] != "impl"
            and parts[2] not in styles)


def deploy_qml(options):
    modules_root = os.path.normpath(options.qml_modules)
    found = json.loads(subprocess.run(
        [options.qmlimportscanner, "-rootPath", options.qml_sources, "-importPath", modules_root],
        check=True, capture_output=True, text=True).stdout)
    wanted = sorted({os.path.normpath(entry["path"]) for entry in found
                     if entry.get("type") == "module"
                     and entry.get("path", "").startswith(modules_root)
                     and not unchosen_style(entry.get("name", ""), options.style)})
    for module in wanted:
        copy_module(module, os.path.join(options.folder, "qml", os.path.relpath(module, modules_root)))
    return wanted


def deploy_dlls(options):
    search = {}
    for folder in options.search:
        for name in os.listdir(folder):
            if name.lower().endswith(".dll"):
                search.setdefault(name.lower(), os.path.join(folder, name))
    done = set()
    pending = []
    for folder, _, files in os.walk(options.folder):
        pending += [os.path.join(folder, f) for f in files if f.lower().endswith((".dll", ".exe", ".so"))]
    copied = []
    while pending:
        binary = pending.pop()
        for name in imported_dlls(options.objdump, binary):
            key = name.lower()
            if key in done:
                continue
            done.add(key)
            if key not in search or os.path.exists(os.path.join(options.folder, name)):
                continue
            target = os.path.join(options.folder, os.path.basename(search[key]))
            shutil.copy2(search[key], target)
            copied.append(os.path.basename(target))
            pending.append(target)
    return sorted(copied)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--qmlimportscanner", required=True)
    parser.add_argument("--qml-sources", required=True)
    parser.add_argument("--qml-modules", required=True)
    parser.add_argument("--style", action="append", default=[])
    parser.add_argument("--plugins", required=True)
    parser.add_argument("--plugin", action="append", default=[])
    parser.add_argument("--search", action="append", default=[])
    options = parser.parse_args()

    modules = deploy_qml(options)
    for plugin in options.plugin:
        target = os.path.join(options.folder, "plugins", plugin)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(os.path.join(options.plugins, plugin), target)
    dlls = deploy_dlls(options)
    with open(os.path.join(options.folder, "qt.conf"), "w", newline="\r\n") as f:
        f.write(QT_CONF)
    print(f"deployed {len(modules)} QML modules, {len(options.plugin)} plug-ins, DLLs: {' '.join(dlls)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
