// SPDX-License-Identifier: MIT
#pragma once
// ShipOptionListModel: the checkout's delivery options, one row per catalogue option with its
// texts made. The rows are made once per catalogue; choosing another option changes only the
// rows it selects and deselects.
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include "core/catalog.h"

namespace tk {

class ShipOptionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the checkout's state")

    // Whether the delivery step scrolls the tiles in a list of their own, which builds only
    // the tiles near its view: with more than kMostShownInPage options. Up to that many, every
    // tile shows in the page.
    Q_PROPERTY(bool inOwnList READ inOwnList NOTIFY inOwnListChanged)
    // The options are one stop of the tab chain, as a group of radio buttons: the first chosen
    // row, else the first row; -1 without rows.
    Q_PROPERTY(int tabStopRow READ tabStopRow NOTIFY tabStopRowChanged)

public:
    static constexpr int kMostShownInPage = 50;

    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,  // the label, a space and the emoji
        EtaRole,
        PriceTextRole,
        SpokenNameRole,
        SelectedRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // New rows for these options, none of them selected.
    void setOptions(const std::vector<ShipOption>& options);
    // Selects the rows of the options with this id (a catalogue's ids need not be unique).
    void setChosenId(const std::string& id);

    bool inOwnList() const { return _options.size() > size_t(kMostShownInPage); }
    int tabStopRow() const { return _tabStopRow; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void inOwnListChanged();
    void tabStopRowChanged();

private:
    std::vector<ShipOption> _options;
    std::string _chosenId;
    bool _chosen = false;  // whether any id is chosen yet
    int _tabStopRow = -1;

    void _updateTabStop();
};

}  // namespace tk
