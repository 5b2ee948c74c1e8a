// SPDX-License-Identifier: MIT
#include "ui/access/accessible_extras.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QPointer>
#include <QQuickItem>

#include "ui/access/accessible_text.h"

namespace tk {
namespace {

// Wraps Qt's accessible interface of chosen items in an ItemExtras, which changes some answers and
// forwards the rest. Once installed, extrasFactory is asked when an interface is made; it checks
// the item's class and declared properties, fetches Qt's own interface with askingForBase set, and
// wraps it. Whether an item is wrapped is settled at that moment, but the property values are read
// again at each call, so QML can change them later. The item may be destroyed before its wrapper,
// so the wrapper tracks it with a QPointer.
constexpr const char* kCoveredProperty = "coveredForAssistiveTools";
constexpr const char* kRoleProperty = "assistiveRole";
constexpr const char* kOrderProperty = "assistiveOrderByPosition";
constexpr const char* kDescriptionProperty = "assistiveDescription";
constexpr const char* kPopupNameProperty = "assistiveName";

// Matching by class name needs no private Qt header and also covers classes derived from it, such
// as the Controls text field.
bool editable(const QObject* object) {
    return object->inherits("QQuickTextInput");
}

// Asks whether the property is declared, not whether it is true: a page whose flag is still false
// must be wrapped already for a later change to take effect.
bool coverable(const QObject* object) {
    return object->metaObject()->indexOfProperty(kCoveredProperty) >= 0;
}

// All three properties are required. They do not get an item wrapped by themselves, since the
// factory does not ask for them; the item must qualify in another way, for example by its role
// property.
bool valued(const QObject* object) {
    const QMetaObject* meta = object->metaObject();
    return meta->indexOfProperty("value") >= 0 && meta->indexOfProperty("from") >= 0 &&
           meta->indexOfProperty("to") >= 0;
}

bool roled(const QObject* object) {
    return object->metaObject()->indexOfProperty(kRoleProperty) >= 0;
}

bool orderable(const QObject* object) {
    return object->metaObject()->indexOfProperty(kOrderProperty) >= 0;
}

bool described(const QObject* object) {
    return object->metaObject()->indexOfProperty(kDescriptionProperty) >= 0;
}

// The popup (a drawer, a dialog) whose own item `object` is, when that popup has a name for
// assistive tools: Qt Quick gives a popup's item none, and a screen reader then names it after
// the first text inside.
const QObject* namedPopupOf(const QObject* object) {
    // The popup is the item's QObject parent, which is not the same as its visual parent item.
    if (!object->inherits("QQuickPopupItem")) return nullptr;
    const QObject* popup = object->parent();
    return popup && popup->metaObject()->indexOfProperty(kPopupNameProperty) >= 0 ? popup
                                                                                : nullptr;
}

// Qt's own interface of the item, with the additions above; everything else is Qt's.
class ItemExtras : public QAccessibleInterface,
                   public QAccessibleEditableTextInterface,
                   public QAccessibleTextInterface,
                   public QAccessibleValueInterface {
public:
    // `base` must not be null, since the methods use it without a test.
    ItemExtras(QAccessibleInterface* base, QQuickItem* item) : _base(base), _item(item) {}

    // The item is tested first, so that once it is gone Qt's interface, which may be gone as well,
    // is not touched.
    bool isValid() const override { return _item && _base->isValid(); }
    // The item itself, not asked of Qt's interface: when Qt's cache is torn down it deletes
    // the interfaces in any order and asks each for its object, Qt's own maybe gone by then.
    QObject* object() const override { return _item; }
    QWindow* window() const override { return _base->window(); }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        return _base->relations(match);
    }
    QAccessibleInterface* focusChild() const override {
        // Focus and hit tests are closed along with the child list; otherwise a tool could still
        // land on a child that childCount() denies.
        return _covered() ? nullptr : _base->focusChild();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return _covered() ? nullptr : _base->childAt(x, y);
    }
    QAccessibleInterface* parent() const override { return _base->parent(); }
    QAccessibleInterface* child(int index) const override {
        if (_covered()) return nullptr;
        // value() gives null for an index out of range, where operator[] would assert or read past
        // the list.
        return _ordered() ? _childrenByPosition().value(index) : _base->child(index);
    }
    int childCount() const override { return _covered() ? 0 : _base->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (_covered()) return -1;
        if (!_ordered()) return _base->indexOfChild(child);
        // Searches the same sorted list that child() reads, so an index found here leads back to
        // the same child. The cast only fits the list's element type; the pointer is just
        // compared.
        return int(_childrenByPosition().indexOf(const_cast<QAccessibleInterface*>(child)));
    }
    QString text(QAccessible::Text kind) const override {
        // A declared description wins even while it is empty; Qt's text is not used as a fallback
        // then.
        if (kind == QAccessible::Description && _item && described(_item))
            return _item->property(kDescriptionProperty).toString();
        if (kind == QAccessible::Name && _item) {
            if (const QObject* popup = namedPopupOf(_item))
                return popup->property(kPopupNameProperty).toString();
        }
        return _base->text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        _base->setText(kind, text);
    }
    QRect rect() const override { return _base->rect(); }
    QAccessible::Role role() const override {
        // The property holds the number of a QAccessible::Role; a value that is not a number reads
        // as 0, which is NoRole.
        if (_item && roled(_item)) return QAccessible::Role(_item->property(kRoleProperty).toInt());
        return _base->role();
    }
    QAccessible::State state() const override {
        QAccessible::State state = _base->state();
        if (_covered()) state.invisible = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The editing and text interfaces are answered before Qt's is asked, so that the methods
        // below are the ones used. The casts matter: the result is a void*, and with several base
        // classes each one lies at its own address in the object.
        if (type == QAccessible::EditableTextInterface && _item && editable(_item))
            return static_cast<QAccessibleEditableTextInterface*>(this);
        // Offered only where Qt has a text interface too, because caret and selection calls are
        // passed on to it.
        if (type == QAccessible::TextInterface && _item && editable(_item) && _baseText())
            return static_cast<QAccessibleTextInterface*>(this);
        if (void* own = _base->interface_cast(type)) return own;
        // Comes last, so a value interface of Qt's own takes precedence.
        if (type == QAccessible::ValueInterface && _item && valued(_item))
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // The value of an item with `value`, `from` and `to` (a progress bar drawn by the app).
    QVariant currentValue() const override { return _item ? _item->property("value") : QVariant(); }
    // The value can be read but not set by assistive tools; a request to change it is ignored.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return _item ? _item->property("to") : QVariant(); }
    QVariant minimumValue() const override { return _item ? _item->property("from") : QVariant(); }
    QVariant minimumStepSize() const override { return 0.0; }

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Offsets out of the text's range are clamped to it.
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        // Deleting and inserting come through here as well, so this one test covers read-only
        // inputs for all three.
        if (!_item || _item->property("readOnly").toBool()) return;
        QString current = _item->property("text").toString();
        const auto size = int(current.size());
        const int start = std::clamp(startOffset, 0, size);
        // With `start` as the lower bound, an end before the start gives an empty range and the
        // call becomes an insertion. In "Tampere", 5 to 99 becomes 5 to 7 and replaces "re".
        const int end = std::clamp(endOffset, start, size);
        current.replace(start, end - start, text);
        _item->setProperty("text", current);
    }

    // The text of an input: what is typed, never the hint. Pieces and attribute runs are
    // answered here (see accessible_text.h); caret, selection and geometry are Qt's.
    QString text(int startOffset, int endOffset) const override {
        const QString all = _typed();
        const auto length = int(all.size());
        const int start = std::clamp(startOffset, 0, length);
        // A negative end means the end of the text: text(2, -1) on "Turku" gives "rku".
        const int end = endOffset < 0 ? length : std::clamp(endOffset, start, length);
        return all.mid(start, end - start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return _answer(textPiece(_typed(), boundary, TextSide::Before, offset), startOffset,
                       endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return _answer(textPiece(_typed(), boundary, TextSide::At, offset), startOffset,
                       endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return _answer(textPiece(_typed(), boundary, TextSide::After, offset), startOffset,
                       endOffset);
    }
    int characterCount() const override { return int(_typed().size()); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // The attribute string is empty, yet the offsets must still span the run, since a reader
        // steps through the text by them.
        const TextPiece run = attributeRun(_typed(), offset);
        *startOffset = run.start;
        *endOffset = run.end;
        return {};
    }
    // Both offsets are zeroed first, so the caller gets defined values even without a text
    // interface of Qt's.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (QAccessibleTextInterface* base = _baseText())
            base->selection(selectionIndex, startOffset, endOffset);
    }
    int selectionCount() const override {
        QAccessibleTextInterface* base = _baseText();
        return base ? base->selectionCount() : 0;
    }
    void addSelection(int startOffset, int endOffset) override {
        if (QAccessibleTextInterface* base = _baseText()) base->addSelection(startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (QAccessibleTextInterface* base = _baseText()) base->removeSelection(selectionIndex);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (QAccessibleTextInterface* base = _baseText())
            base->setSelection(selectionIndex, startOffset, endOffset);
    }
    int cursorPosition() const override {
        QAccessibleTextInterface* base = _baseText();
        return base ? base->cursorPosition() : 0;
    }
    void setCursorPosition(int position) override {
        if (QAccessibleTextInterface* base = _baseText()) base->setCursorPosition(position);
    }
    // On screen, from the caret place before the character to the one after it.
    QRect characterRect(int offset) const override {
        // The upper bound also keeps offset + 1 a valid caret place: with 5 characters, the last
        // one at offset 4 lies between places 4 and 5.
        if (!_item || offset < 0 || offset >= characterCount()) return {};
        const QRectF before = _caretRect(offset);
        const QRectF after = _caretRect(offset + 1);
        const QPointF topLeft = _item->mapToGlobal(before.topLeft());
        const QPointF bottomRight = _item->mapToGlobal(QPointF(after.left(), before.bottom()));
        // The two corners are mapped separately, and scaling or rotation of the item can swap
        // them; normalized() puts them back in order, and toAlignedRect() rounds outwards so that
        // the whole character stays inside.
        return QRectF(topLeft, bottomRight).normalized().toAlignedRect();
    }
    int offsetAtPoint(const QPoint& point) const override {
        QAccessibleTextInterface* base = _baseText();
        return base ? base->offsetAtPoint(point) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        if (QAccessibleTextInterface* base = _baseText())
            base->scrollToSubstring(startIndex, endIndex);
    }

private:
    QAccessibleTextInterface* _baseText() const { return _base->textInterface(); }
    QString _typed() const { return _item ? _item->property("text").toString() : QString(); }
    // The input's caret rectangle at `position`, in the item's coordinates.
    QRectF _caretRect(int position) const {
        QRectF rect;
        // Called by name because the method belongs to a private Qt class. If the call fails, the
        // rectangle stays empty.
        QMetaObject::invokeMethod(_item, "positionToRectangle", Q_RETURN_ARG(QRectF, rect),
                                  Q_ARG(int, position));
        return rect;
    }
    static QString _answer(const TextPiece& piece, int* startOffset, int* endOffset) {
        *startOffset = piece.start;
        *endOffset = piece.end;
        return piece.text;
    }

    // An item without the property yields an invalid QVariant, which reads as false, so items
    // wrapped for another reason keep their children.
    bool _covered() const { return _item && _item->property(kCoveredProperty).toBool(); }
    bool _ordered() const { return _item && _item->property(kOrderProperty).toBool(); }

    // Qt's children, top to bottom as drawn (in the order made where they are level).
    QList<QAccessibleInterface*> _childrenByPosition() const {
        // Built anew for each call, since scrolling and layout move the children between calls.
        QList<QAccessibleInterface*> children;
        for (int i = 0; i < _base->childCount(); ++i) {
            // Null children are left out because the comparison below dereferences both sides.
            if (QAccessibleInterface* child = _base->child(i)) children.append(child);
        }
        // A footer made first with its top at 400 and rows at 100 and 200 come out as row, row,
        // footer. The stable sort keeps children with equal tops in Qt's order, so indexes do not
        // jump between calls.
        std::stable_sort(children.begin(), children.end(), [](auto* a, auto* b) {
            return a->rect().top() < b->rect().top();
        });
        return children;
    }

    QAccessibleInterface* _base;  // owned by Qt's cache of interfaces
    // Becomes null by itself when the item is destroyed, which is what the `_item` tests above
    // rely on.
    QPointer<QQuickItem> _item;
};

// Set while Qt's own interface of an item is asked for, so that the factory below stays out.
bool askingForBase = false;

QAccessibleInterface* extrasFactory(const QString&, QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    // Returning null leaves the object to Qt's other factories, which is also how the nested query
    // below reaches Qt's own interface.
    if (askingForBase || !item ||
        !(editable(item) || coverable(item) || roled(item) || orderable(item) || described(item) ||
          namedPopupOf(item)))
        return nullptr;
    // The query below runs the installed factories again for the same object; without the flag
    // this one would call itself without end. It is cleared straight afterwards, or later items
    // would stay unwrapped.
    askingForBase = true;
    QAccessibleInterface* base = QAccessible::queryAccessibleInterface(object);
    askingForBase = false;
    return base ? new ItemExtras(base, item) : nullptr;
}

}  // namespace

void installAccessibleExtras() {
    // The initialiser of a local static runs on the first call only, so the factory is registered
    // once however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(&extrasFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace tk
