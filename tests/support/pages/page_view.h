// SPDX-License-Identifier: MIT
#pragma once
// What the UI tests know of the app's pages: each page's items behind typed accessors, found by
// the object names and read through the properties the QML gives them. The names live in the
// page classes alone: a name the QML no longer has fails the test there, naming the page and
// the item.
#include <functional>

#include <QQuickItem>
#include <QString>

namespace tk::test {

// When a page's control is looked for: now, or once it shows (20 s at most).
enum class Shown { Now, Soon };

// The first item below `root` (depth first, `root` included) for which `match` holds; null
// when none does.
QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& match);
// Every item below `root` (depth first, `root` included) for which `match` holds.
QList<QQuickItem*> findItems(QQuickItem* root, const std::function<bool(QQuickItem*)>& match);

// The first visible item named `name` below `root`; null when none shows.
QQuickItem* shownNamed(QQuickItem* root, const QString& name);

// One page, or one part of the window, looked up below a root item: the window's content item
// (which reaches the drawers and dialogs in the window's overlay), or a page made on its own.
// A page's controls fail the test, naming the page and the item, when they do not show; the
// pages, steps and panels that come and go are null when they do not show, and have an
// await... twin that fails when they do not show soon.
class PageView {
public:
    // `what` names the page in failure messages ("the checkout").
    PageView(QQuickItem* root, const char* what) : _root(root), _what(what) {}

    QQuickItem* root() const { return _root; }

protected:
    // The first visible item named `name`; null when none shows.
    QQuickItem* find(const QString& name) const;
    // The same, failing the test with the page's and the item's name when none shows (now, or
    // within 20 s).
    QQuickItem* item(const QString& name, Shown when = Shown::Now) const;
    // The first visible item named `name` inside `scope`, failing the test when none shows.
    QQuickItem* itemIn(QQuickItem* scope, const QString& name) const;
    // Waits (20 s at most) for the item named `name` to show; fails the test naming it when it
    // does not, and gives null.
    QQuickItem* await(const QString& name) const;
    // The first item named `name`, shown or not (the items of a page not shown yet).
    QQuickItem* made(const QString& name) const;

    // Whether `item` is the item named `name`.
    static bool is(const QQuickItem* item, const QString& name);

private:
    QQuickItem* _root;
    const char* _what;
};

// A labelled text field of the app's forms: the input inside the field's box, and the error
// shown under it.
QQuickItem* textInputOf(QQuickItem* field);
// The error the field shows now; empty when it shows none.
QString errorOf(QQuickItem* field);
// Whether `item` is the input of a text field.
bool isTextInput(const QQuickItem* item);

}  // namespace tk::test
