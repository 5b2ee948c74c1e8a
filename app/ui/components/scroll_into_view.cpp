// SPDX-License-Identifier: MIT
#include "ui/components/scroll_into_view.h"

namespace tk {

// Checks the top edge first. With the view at 100 to 400, an item at 380 to 430 gives 130.
double contentYShowing(double contentY, double viewHeight, double itemTop, double itemHeight) {
    if (itemTop < contentY) return itemTop;
    if (itemTop + itemHeight > contentY + viewHeight) return itemTop + itemHeight - viewHeight;
    return contentY;
}

}  // namespace tk
