// SPDX-License-Identifier: MIT
#pragma once
// The main frame's tabs: one table of their labels and icons (Shop, Cart, Account, Loyalty,
// in the order of TabNotifier::Tab), and the list model the bottom bar and the side menu both
// draw their destinations from, with the shown tab marked as selected.
#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tk {

inline constexpr int kTabCount = 4;

// Tab `index`'s label ("Shop") and its Material icon name. The shipped icon font has only
// filled glyphs, so a destination that is not selected keeps its filled glyph unless the font
// has an outline one (person_outline). Empty outside 0..kTabCount-1.
QString navigationLabel(int index);
QString navigationIcon(int index, bool selected);

class TabListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tab selector holds the tabs")

    // The tab whose entry shows as selected.
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY
                   selectedIndexChanged)

public:
    // iconName is the icon of a tab that is not selected, selectedIconName that of the shown one.
    enum Role { TitleRole = Qt::UserRole + 1, IconNameRole, SelectedIconNameRole, SelectedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int selectedIndex() const { return _selected; }
    void setSelectedIndex(int index);

signals:
    void selectedIndexChanged();

private:
    int _selected = 0;
};

}  // namespace tk
