# SPDX-License-Identifier: MIT
"""Debian's Orca on the test's accessibility bus, default settings, with what it hands to speech
read back from its speech log, and keys typed on the test display as a customer types them.

Speech Dispatcher is kept out: Orca runs through orca_speech_log.py with no speech server.
"""
import contextlib
import os
import re
import subprocess
import time

from atspi_shop import Failure

LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_speech_log.py")
# What Orca says once it listens (its "start" message).
READY = "Screen reader on."
UTTERANCE = re.compile(r"^SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?$", re.S)


class Speech:
    """What Orca has handed to speech so far, one utterance per entry."""

    def __init__(self, log):
        self._log = log
        self._mark = 0

    def all(self):
        try:
            with open(self._log, encoding="utf-8") as file:
                text = file.read()
        except FileNotFoundError:
            return []
        # Every record starts on a line of its own; an utterance may hold line breaks.
        records = re.split(r"\n(?=SPEECH OUTPUT: ')", text.rstrip("\n"))
        return [m.group(1) for m in map(UTTERANCE.match, records) if m]

    def mark(self):
        """Starts a step: what is heard from now on is the step's."""
        self._mark = len(self.all())

    def since_mark(self):
        return self.all()[self._mark:]

    def wait_for(self, what, wanted, timeout):
        """Waits until the step's speech holds each text of `wanted`, in this order; returns
        the step's speech. Fails after `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            heard = self.since_mark()
            if said_in_order(heard, wanted):
                return heard
            if time.monotonic() > deadline:
                raise Failure(f"{what}: Orca did not say {wanted!r}; it said {heard!r}")
            time.sleep(0.05)

    def wait_any(self, what, count, timeout):
        """Waits until the step's speech holds more than `count` utterances; returns it."""
        deadline = time.monotonic() + timeout
        while len(heard := self.since_mark()) <= count:
            if time.monotonic() > deadline:
                raise Failure(f"{what}: Orca said nothing more; it said {heard!r}")
            time.sleep(0.05)
        return heard

    def wait_quiet(self, quiet=1.0, limit=10.0):
        """Waits until nothing new has been said for `quiet` seconds (at most `limit`);
        returns the step's speech. For recording, and for gathering the rest of what is said
        about a newly focused item; a check never passes by this wait."""
        deadline = time.monotonic() + limit
        count, since = -1, time.monotonic()
        while time.monotonic() < deadline:
            now = len(self.since_mark())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                break
            time.sleep(0.05)
        return self.since_mark()


def said_in_order(heard, wanted):
    """Whether `heard` holds each text of `wanted`, in this order."""
    said, position = "\n".join(heard), 0
    for text in wanted:
        position = said.find(text, position)
        if position < 0:
            return False
        position += len(text)
    return True


def press(env, *keys):
    """Types `keys` (xdotool key names) on the test display, one after another."""
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], env=env, check=True)


def type_text(env, text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], env=env, check=True)


@contextlib.contextmanager
def orca(env, work):
    """Starts Orca with settings of its own in `work` and waits until it listens; yields the
    Speech read from its log; stops it."""
    prefs = os.path.join(work, "orca-prefs")
    log = os.path.join(work, "orca-speech.log")
    orca_env = dict(env, GSETTINGS_BACKEND="memory",
                    XDG_CONFIG_HOME=os.path.join(work, "orca-config"))
    command = ["/usr/bin/python3", LAUNCHER, prefs, log]
    if os.environ.get("TK_ORCA_DEBUG_FILE"):
        command.append(os.environ["TK_ORCA_DEBUG_FILE"])
    process = subprocess.Popen(command, env=orca_env)
    speech = Speech(log)
    try:
        speech.wait_for("Orca's start", [READY], timeout=60)
        yield speech
    finally:
        if process.poll() is not None:
            print(f"Orca ended by itself with exit status {process.returncode}")
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
