// SPDX-License-Identifier: MIT
#pragma once
// ChipRowListModel: the Shop tab's category chips (All, then one per catalogue category) laid
// out in rows that wrap at the page's width, offered as a list of only the rows near the part
// of the chip area that the page shows, so that a catalogue of any number of categories builds
// only the chips on screen. The labels are measured a slice at a time on the event loop; until
// all are measured, the rows not yet laid out count with the width measured so far per chip.
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QFont>
#include <QPointer>
#include <QTimer>
#include <QVariantList>

#include "ui/shell/shop_view.h"

namespace tk {

// The look of a chip, in logical pixels: its label's size and the room around it.
inline constexpr double kChipTextSize = 13.5;
inline constexpr double kChipHorizontalPadding = 14;
inline constexpr double kChipVerticalPadding = 7;
inline constexpr double kChipSpacing = 8;

// The first chip of each row when chips of these widths wrap within `room`, `spacing` apart:
// a chip starts a new row when it would pass the right edge and is not first in its row.
// Empty without chips or without room.
std::vector<int> chipRowStarts(const std::vector<double>& widths, double room, double spacing);

class ChipRowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(tk::ShopView* shop READ shop WRITE setShop NOTIFY shopChanged)
    // The chip area's width, and the part of it the page shows (from its top, downwards).
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(double shownTop READ shownTop WRITE setShownTop NOTIFY shownChanged)
    Q_PROPERTY(double shownHeight READ shownHeight WRITE setShownHeight NOTIFY shownChanged)
    // The chip (by its place among all chips) that has the keyboard focus, -1 for none: its row
    // stays built while it is scrolled away.
    Q_PROPERTY(int focusedChip READ focusedChip WRITE setFocusedChip NOTIFY focusedChipChanged)

    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY contentHeightChanged)
    Q_PROPERTY(int chipCount READ chipCount NOTIFY shopChanged)
    Q_PROPERTY(bool measured READ measured NOTIFY contentHeightChanged)
    Q_PROPERTY(double chipHeight READ chipHeight CONSTANT)
    Q_PROPERTY(double textSize READ textSize CONSTANT)
    Q_PROPERTY(double horizontalPadding READ horizontalPadding CONSTANT)
    Q_PROPERTY(double verticalPadding READ verticalPadding CONSTANT)

public:
    // `rowY`: the row's y in the chip area; `chips`: its chips as {label, id, index, x, width}.
    enum Role { RowYRole = Qt::UserRole + 1, ChipsRole };

    explicit ChipRowListModel(QObject* parent = nullptr);

    ShopView* shop() const { return _shop; }
    void setShop(ShopView* shop);
    double width() const { return _width; }
    void setWidth(double width);
    double shownTop() const { return _shownTop; }
    void setShownTop(double top);
    double shownHeight() const { return _shownHeight; }
    void setShownHeight(double height);
    int focusedChip() const { return _focusedChip; }
    void setFocusedChip(int chip);

    double contentHeight() const { return _contentHeight; }
    int chipCount() const;
    bool measured() const { return _natural.size() == size_t(chipCount()); }
    double chipHeight() const { return _chipHeight; }
    static double textSize() { return kChipTextSize; }
    static double horizontalPadding() { return kChipHorizontalPadding; }
    static double verticalPadding() { return kChipVerticalPadding; }

    // The row of all rows laid out so far at `chip`'s place; -1 when not laid out yet.
    int rowOfChip(int chip) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void shopChanged();
    void widthChanged();
    void shownChanged();
    void focusedChipChanged();
    void contentHeightChanged();

private:
    QString _label(int chip) const;
    QString _id(int chip) const;
    double _chipWidth(int chip) const;
    // Measures labels until the slice's time is up; lays out what it measured.
    void _measureSlice();
    void _layOut();
    // Rows whose chips are final: all when every label is measured, else all but the last.
    int _finalRows() const;
    // Brings the offered rows to those near the shown part, the focused chip's row and the
    // first and last rows.
    void _updateShownRows();
    std::vector<int> _wantedRows() const;

    QPointer<ShopView> _shop;
    double _width = 0;
    double _shownTop = 0;
    double _shownHeight = 0;
    int _focusedChip = -1;

    QFont _font;
    int _drawScale = 1;
    double _chipHeight = 0;
    double _contentHeight = 0;
    std::vector<float> _natural;       // each measured chip's width, label and padding
    std::vector<int> _rowStarts;       // the first chip of each row laid out
    std::vector<int> _shown;           // the rows offered, ascending
    QTimer _measureTimer;
    QTimer _focusTimer;
};

}  // namespace tk
