// SPDX-License-Identifier: MIT
#pragma once
// The side menu's four navigation entries, one per tab of the main frame (entry i stands for
// tab i), with the entry of the shown tab marked as selected.
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace tk {

class MenuEntryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MenuState")

    // The tab whose entry shows as selected.
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY
                   selectedIndexChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, IconNameRole, SelectedRole };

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
