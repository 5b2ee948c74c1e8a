// SPDX-License-Identifier: MIT
#pragma once
// What Qt Quick's own accessible interfaces leave out, added around them:
// - text inputs take text from assistive tools (the editable-text interface), so a screen
//   reader user can fill a form without a keyboard event; and their text is what is typed,
//   read in pieces and attribute runs that Qt 6.4 gets wrong (see accessible_text.h), with
//   each character's place on screen (Qt 6.4 answers none, and Orca's screen review, which
//   reads what lies on screen, then leaves the typed text out);
// - an item with an `assistiveDescription` property has that text as its description: a text
//   field's hint would otherwise replace the description whenever Qt sets it up;
// - an item with a `coveredForAssistiveTools` property lists no children, and does not show,
//   while that property is true: a tab page under the open side menu is dimmed for the eye
//   and skipped by a screen reader, which reads the menu instead;
// - an item with an `assistiveRole` property has that role: Qt Quick Controls put their own
//   role back over `Accessible.role` once assistive tools connect (a Pane stays a filler even
//   where it is one item of a list); with `value`, `from` and `to` properties it also has a
//   value (Qt Quick gives a progress bar of the app's own drawing none);
// - a popup (a drawer) with an `assistiveName` property has that name: Qt Quick names a popup's
//   own item nothing, and a screen reader then names it after the first text inside;
// - an item whose `assistiveOrderByPosition` property is true lists its children top to bottom
//   as drawn: a list view makes its footer before its first row, and assistive tools, which
//   read a list view's items as those of the item around it, would read the footer first.

namespace tk {

// Takes effect for the interfaces made after the call; installing twice does nothing.
void installAccessibleExtras();

}  // namespace tk
