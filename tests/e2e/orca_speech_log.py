#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Debian's Orca, as installed, with what it hands to speech written to a file instead of a
synthesizer: Orca's own "speech" log, the one its regression tests read, one line
"SPEECH OUTPUT: 'text'" per utterance.

    orca_speech_log.py PREFS_DIR SPEECH_LOG [DEBUG_FILE]

PREFS_DIR is a private settings folder (Orca writes its defaults there on the first start), so
Orca runs with its default settings; no speech server is loaded, so Speech Dispatcher is never
started. DEBUG_FILE, when given, receives Orca's full debug output.
"""
import logging
import sys


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    prefs, speech_log = sys.argv[1:3]
    debug_file = sys.argv[3] if len(sys.argv) == 4 else None
    sys.argv[1:] = []

    from orca import debug, orca  # pylint: disable=import-outside-toplevel
    if debug_file:
        debug.debugLevel = debug.LEVEL_ALL
        debug.debugFile = open(debug_file, "w", encoding="utf-8")  # pylint: disable=consider-using-with

    # Settings given here override those of the settings folder on every (re)load.
    orca.getSettingsManager().activate(prefs, {"speechServerFactory": None,
                                               "speechFactoryModules": []})
    handler = logging.FileHandler(speech_log, encoding="utf-8")
    handler.setFormatter(logging.Formatter("%(message)s"))
    logging.getLogger("speech").addHandler(handler)
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
