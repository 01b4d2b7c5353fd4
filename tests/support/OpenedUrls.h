#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace kvr::test {

/// Takes the place of the desktop's browser for web and ftp addresses (or the given schemes, such
/// as "file" for the help pages) while it exists: every address the code under test asks the
/// desktop to open is recorded instead of opened.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    explicit OpenedUrls(QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                               QStringLiteral("ftp")})
        : m_schemes(std::move(schemes))
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~OpenedUrls() override
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    OpenedUrls(const OpenedUrls&) = delete;
    OpenedUrls& operator=(const OpenedUrls&) = delete;

    QStringList urls;

public Q_SLOTS:
    void Open(const QUrl& url) { urls.append(url.toString()); }

private:
    QStringList m_schemes;
};

} // namespace kvr::test
