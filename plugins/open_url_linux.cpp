// SPDX-License-Identifier: MIT
#include "open_url.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

// Opens a link through Qt's desktop services; text that fails strict parsing is refused first.
bool openUrl(const std::string& url) {
    const QUrl link(QString::fromStdString(url), QUrl::StrictMode);
    return link.isValid() && QDesktopServices::openUrl(link);
}
