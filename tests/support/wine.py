# SPDX-License-Identifier: MIT
"""A throw-away wine prefix for the Windows tests, and what they share to drive programs in it."""
import os
import shutil
import subprocess
import time

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Failure(Exception):
    pass


class Wine:
    """A wine prefix in WORK/prefix. `overrides` adds to WINEDLLOVERRIDES (e.g. "dwmapi=n")."""

    def __init__(self, work, overrides=""):
        self.work = work
        self.env = dict(os.environ)
        self.env.update({
            "WINEPREFIX": os.path.join(work, "prefix"),
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": ";".join(filter(None, ["mscoree,mshtml=;winemenubuilder.exe=d", overrides])),
        })

    # Output goes to a file, not a pipe: wine's background processes inherit the descriptors
    # and would keep a pipe open after the program ends.
    def _log(self):
        return open(os.path.join(self.work, "wine.log"), "ab")

    def run(self, *args, env=None, check=True, timeout=60):
        with self._log() as log:
            code = subprocess.run([WINE, *args], env={**self.env, **(env or {})}, timeout=timeout,
                                  stdin=subprocess.DEVNULL, stdout=log, stderr=log).returncode
        if check and code != 0:
            raise Failure(f"wine {' '.join(args)} failed with {code} (see wine.log)")
        return code

    def output(self, *args, timeout=60):
        """What a console program of the prefix prints."""
        return subprocess.run([WINE, *args], env=self.env, timeout=timeout, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, errors="replace").stdout

    def start(self, *args, env=None):
        with self._log() as log:
            return subprocess.Popen([WINE, *args], env={**self.env, **(env or {})},
                                    stdin=subprocess.DEVNULL, stdout=log, stderr=log)

    def server(self, *args):
        with self._log() as log:
            subprocess.run([WINESERVER, *args], env=self.env, check=False, stdin=subprocess.DEVNULL,
                           stdout=log, stderr=log)

    def import_registry(self, name, lines):
        path = os.path.join(self.work, name + ".reg")
        with open(path, "w", encoding="utf-16") as f:
            f.write("Windows Registry Editor Version 5.00\r\n\r\n" + "\r\n".join(lines) + "\r\n")
        self.run("reg", "import", windows_path(path))

    def prepare_prefix(self):
        marker = os.path.join(self.work, "prefix-ready")
        if os.path.exists(marker):
            return
        shutil.rmtree(self.env["WINEPREFIX"], ignore_errors=True)
        subprocess.run([WINE, "wineboot", "-u"], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.server("-w")
        # Without a window manager, managed windows make every close wait for one.
        self.import_registry("unmanaged", [r"[HKEY_CURRENT_USER\Software\Wine\X11 Driver]", '"Managed"="N"'])
        self.server("-w")
        open(marker, "w").close()


def wait_until(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)
