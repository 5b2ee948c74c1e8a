// SPDX-License-Identifier: MIT
#pragma once
// How text is scaled where its size is not a whole pixel or it must fit a fixed room.

namespace tk {

// Fonts come only in whole pixel sizes (point sizes are rounded to whole pixels too), so text
// of a fractional size is laid out at a whole multiple of it and scaled back: the smallest
// factor from 1 to 8 that makes `size` whole, 8 when none does (then within 1/16 pixel).
int textDrawScale(double size);
// The scale that fits text of `natural` width into `room`: 1 when it fits, smaller when it is
// too long (never wrapped or cut), 0 when there is no room.
double fitScale(double natural, double room);

}  // namespace tk
