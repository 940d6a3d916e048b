// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QString>
#include <QUrl>

#include <vector>

namespace zantrix::testing {

// Takes the URLs the desktop services would open, in place of the desktop's own handlers, while
// it lives.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    UrlCatcher() {
        for (const char* scheme : kSchemes) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Catch");
        }
    }
    ~UrlCatcher() override {
        for (const char* scheme : kSchemes) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }
    std::vector<QUrl> urls;

  public slots:
    void Catch(const QUrl& url) { urls.push_back(url); }

  private:
    static constexpr const char* kSchemes[] = {"https", "mailto", "file"};
};

}  // namespace zantrix::testing
