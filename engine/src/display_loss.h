// SPDX-License-Identifier: MIT
#pragma once
// How the process ends when the connection to the X display is lost (tk_loop_on_display_lost).

namespace tk {

// The exit code of the process after the display's loss: the last one given to tk_loop_quit.
void setDisplayLossExitCode(int code);

// Called by a view controller once the application's shutdown has run, so that threads that
// meet the broken connection may end the process.
void noteApplicationShutDown();

}  // namespace tk
