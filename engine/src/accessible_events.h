// SPDX-License-Identifier: MIT
#pragma once
// Accessibility events as screen readers on Linux can read them.

namespace tk {

// Qt 6.4's AT-SPI bridge sends a change of an accessible name or description with a reference
// to the object itself as the event's value, where AT-SPI carries the new text: Orca then has
// nothing to speak ("bad content sent to speak()") and a confirmation shown on a focused button
// ("✓ Added") or a description that changes on it ("Required", a new quantity) is never heard.
// This takes Qt's accessibility updates before the bridge: those two kinds it sends itself over
// the bridge's own connection to the accessibility bus, with the new text as the value. An item
// shown or hidden also gets the change of its "visible" state, which the bridge leaves out (it
// sends "showing" alone), so that a screen reader that read a page while it was hidden sees it
// once it shows. A caret move in a field without the focus (text set while a page is made) is
// dropped: Orca 43 would take it, once the field has the focus, for the focus change and then
// skip the field's text. Every other update goes to the bridge unchanged. Does nothing where there is no AT-SPI bridge
// (other platforms, accessibility off). Installing twice does nothing.
void installAccessibleEventFixes();

}  // namespace tk
