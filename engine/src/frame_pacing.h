// SPDX-License-Identifier: MIT
#pragma once
// Frame pacing for a view whose buffer swaps do not wait for the display (no vertical sync:
// software rendering on a virtual or remote display). An animation such as the loading
// indicator then asks for frames as fast as they can be drawn, every core drawing frames
// nobody sees. After each frame the render thread waits out what is left of one refresh
// interval of the window's screen since the previous frame ended; where swaps wait for the
// display, nothing is left to wait.
class QQuickWindow;

namespace tk {

void paceFrames(QQuickWindow* window);

}  // namespace tk
