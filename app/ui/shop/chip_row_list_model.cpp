// SPDX-License-Identifier: MIT
#include "ui/shop/chip_row_list_model.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextLayout>
#include <QVariantMap>

#include "ui/look/text_scale.h"
#include "ui/shop/shop_state.h"

namespace tk {

namespace {

// Labels measured per turn of the event loop at most this long, so the page stays responsive
// while a long category list is measured.
constexpr std::chrono::milliseconds kMeasureSlice{8};
// Rows built beyond the shown part, above and below, so that Tab always finds the next chip
// built and a scroll shows no gap before the next frame.
constexpr double kBuiltMargin = 240;

// The width of `text` on one line as a Text item lays it out.
double naturalWidth(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0.0;
}

double lineHeight(const QFont& font) {
    QTextLayout layout(QStringLiteral("All"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.height();
}

}  // namespace

std::vector<int> chipRowStarts(const std::vector<double>& widths, double room, double spacing) {
    std::vector<int> starts;
    if (room <= 0) return starts;
    double x = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const double width = std::min(widths[i], room);
        if (starts.empty() || (x > 0 && x + width > room)) {
            starts.push_back(int(i));
            x = 0;
        }
        x += width + spacing;
    }
    return starts;
}

ChipRowListModel::ChipRowListModel(QObject* parent) : QAbstractListModel(parent) {
    // The chip's label as the Text inside it lays it out: at a whole multiple of its size.
    _drawScale = textDrawScale(kChipTextSize);
    _font = QGuiApplication::font();
    _font.setPixelSize(int(std::lround(kChipTextSize * _drawScale)));
    _font.setWeight(QFont::ExtraBold);
    _chipHeight = lineHeight(_font) / _drawScale + 2 * kChipVerticalPadding;

    _measureTimer.setSingleShot(true);
    _measureTimer.setInterval(0);
    connect(&_measureTimer, &QTimer::timeout, this, &ChipRowListModel::_measureSlice);
    // A focus change is applied after it has settled: the chip losing focus must not be taken
    // down while the window still hands the focus over.
    _focusTimer.setSingleShot(true);
    _focusTimer.setInterval(0);
    connect(&_focusTimer, &QTimer::timeout, this, &ChipRowListModel::_updateShownRows);
}

void ChipRowListModel::setShop(ShopView* shop) {
    if (_shop == shop) return;
    beginResetModel();
    _shop = shop;
    _natural.clear();
    _natural.reserve(size_t(chipCount()));
    _rowStarts.clear();
    _shown.clear();
    _contentHeight = 0;
    endResetModel();
    emit shopChanged();
    // The first slice now, so the first frame of the page shows its first chips.
    _measureSlice();
}

void ChipRowListModel::setWidth(double width) {
    if (_width == width) return;
    _width = width;
    emit widthChanged();
    beginResetModel();
    _layOut();
    _shown = _wantedRows();
    endResetModel();
    emit contentHeightChanged();
}

void ChipRowListModel::setShownTop(double top) {
    if (_shownTop == top) return;
    _shownTop = top;
    emit shownChanged();
    _updateShownRows();
}

void ChipRowListModel::setShownHeight(double height) {
    if (_shownHeight == height) return;
    _shownHeight = height;
    emit shownChanged();
    _updateShownRows();
}

void ChipRowListModel::setFocusedChip(int chip) {
    if (_focusedChip == chip) return;
    _focusedChip = chip;
    emit focusedChipChanged();
    _focusTimer.start();
}

int ChipRowListModel::chipCount() const {
    return _shop ? int(_shop->shop().categories.size()) + 1 : 0;
}

int ChipRowListModel::rowOfChip(int chip) const {
    if (chip < 0 || chip >= int(_natural.size()) || _rowStarts.empty()) return -1;
    const auto after = std::upper_bound(_rowStarts.begin(), _rowStarts.end(), chip);
    return int(after - _rowStarts.begin()) - 1;
}

QString ChipRowListModel::_label(int chip) const {
    if (chip == 0) return QStringLiteral("All");
    QString label = QString::fromStdString(_shop->shop().categories[size_t(chip - 1)]);
    // A chip is one line: line breaks in a category's name show as spaces.
    for (QChar& c : label) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return label;
}

QString ChipRowListModel::_id(int chip) const {
    return chip == 0 ? QString::fromUtf8(kAllCategories)
                     : QString::fromStdString(_shop->shop().categories[size_t(chip - 1)]);
}

double ChipRowListModel::_chipWidth(int chip) const {
    return std::min(double(_natural[size_t(chip)]), _width);
}

void ChipRowListModel::_measureSlice() {
    if (!_shop) return;
    const int count = chipCount();
    QElapsedTimer clock;
    clock.start();
    while (int(_natural.size()) < count && clock.elapsed() < kMeasureSlice.count()) {
        const QString label = _label(int(_natural.size()));
        _natural.push_back(
            float(naturalWidth(label, _font) / _drawScale + 2 * kChipHorizontalPadding));
    }
    _layOut();
    _updateShownRows();
    emit contentHeightChanged();
    if (int(_natural.size()) < count) _measureTimer.start();
}

void ChipRowListModel::_layOut() {
    _rowStarts = chipRowStarts(std::vector<double>(_natural.begin(), _natural.end()), _width,
                               kChipSpacing);
    _contentHeight = 0;
    if (_rowStarts.empty()) return;
    const int rows = _finalRows();
    // The chips not in a final row yet count at the mean width measured so far.
    const int pending = chipCount() - (rows < int(_rowStarts.size()) ? _rowStarts[size_t(rows)]
                                                                      : chipCount());
    double estimated = 0;
    if (pending > 0) {
        double measuredWidth = 0;
        for (int chip = 0; chip < int(_natural.size()); ++chip) measuredWidth += _chipWidth(chip);
        const double perChip = measuredWidth / double(_natural.size()) + kChipSpacing;
        estimated = std::ceil(pending * perChip / (_width + kChipSpacing));
    }
    _contentHeight = (rows + estimated) * (_chipHeight + kChipSpacing) - kChipSpacing;
}

int ChipRowListModel::_finalRows() const {
    const int rows = int(_rowStarts.size());
    return measured() ? rows : std::max(rows - 1, 0);
}

std::vector<int> ChipRowListModel::_wantedRows() const {
    std::vector<int> rows;
    const int final = _finalRows();
    if (final == 0 || _shownHeight <= 0) return rows;
    const double pitch = _chipHeight + kChipSpacing;
    const int first = std::max(int(std::floor((_shownTop - kBuiltMargin) / pitch)), 0);
    const int last =
        std::min(int(std::floor((_shownTop + _shownHeight + kBuiltMargin) / pitch)), final - 1);
    for (int row = first; row <= last; ++row) rows.push_back(row);
    // Also the focused chip's row, and the first and the last row: Tab and Shift+Tab enter the
    // chips there from the controls before and after them, wherever the page is scrolled.
    for (const int kept : {0, final - 1, rowOfChip(_focusedChip)}) {
        const auto at = std::lower_bound(rows.begin(), rows.end(), kept);
        if (kept >= 0 && kept < final && (at == rows.end() || *at != kept)) rows.insert(at, kept);
    }
    return rows;
}

void ChipRowListModel::_updateShownRows() {
    const std::vector<int> wanted = _wantedRows();
    if (wanted == _shown) return;
    // Rows that go, from the last, in runs.
    for (int i = int(_shown.size()) - 1; i >= 0;) {
        if (std::binary_search(wanted.begin(), wanted.end(), _shown[size_t(i)])) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && _shown[size_t(first) - 1] == _shown[size_t(first)] - 1 &&
               !std::binary_search(wanted.begin(), wanted.end(), _shown[size_t(first) - 1]))
            --first;
        beginRemoveRows({}, first, i);
        _shown.erase(_shown.begin() + first, _shown.begin() + i + 1);
        endRemoveRows();
        i = first - 1;
    }
    // Rows that come, in runs, each where it belongs in the ascending order.
    for (size_t j = 0; j < wanted.size();) {
        const auto at = std::lower_bound(_shown.begin(), _shown.end(), wanted[j]);
        if (at != _shown.end() && *at == wanted[j]) {
            ++j;
            continue;
        }
        size_t end = j + 1;
        while (end < wanted.size() && wanted[end] == wanted[end - 1] + 1 &&
               (at == _shown.end() || wanted[end] < *at))
            ++end;
        const int position = int(at - _shown.begin());
        beginInsertRows({}, position, position + int(end - j) - 1);
        _shown.insert(_shown.begin() + position, wanted.begin() + qsizetype(j),
                      wanted.begin() + qsizetype(end));
        endInsertRows();
        j = end;
    }
}

int ChipRowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_shown.size());
}

QVariant ChipRowListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (!_shop) return {};
    const int row = _shown[size_t(index.row())];
    if (role == RowYRole) return row * (_chipHeight + kChipSpacing);
    if (role != ChipsRole) return {};
    const int end = size_t(row) + 1 < _rowStarts.size() ? _rowStarts[size_t(row) + 1]
                                                         : int(_natural.size());
    QVariantList chips;
    double x = 0;
    for (int chip = _rowStarts[size_t(row)]; chip < end; ++chip) {
        const double width = _chipWidth(chip);
        chips.append(QVariantMap{{QStringLiteral("label"), _label(chip)},
                                 {QStringLiteral("id"), _id(chip)},
                                 {QStringLiteral("index"), chip},
                                 {QStringLiteral("x"), x},
                                 {QStringLiteral("width"), width}});
        x += width + kChipSpacing;
    }
    return chips;
}

QHash<int, QByteArray> ChipRowListModel::roleNames() const {
    return {{RowYRole, "rowY"}, {ChipsRole, "chips"}};
}

}  // namespace tk
