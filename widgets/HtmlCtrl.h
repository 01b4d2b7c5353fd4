#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

/// A light HTML view for the suite's own pages: local files and resources are shown directly,
/// web pages are fetched in the background (the user-interface thread never waits for the
/// network). Links open in the view; any address naming a ".dll" is refused.
class CHtmlCtrl : public QTextBrowser
{
    Q_OBJECT

public:
    explicit CHtmlCtrl(QWidget* parent = nullptr);

    /// Shows address in the view, or in the desktop's browser when newWindow is set.
    void OpenURL(const std::string& address, bool newWindow);

    /// The address last shown.
    QUrl GetLocation() const { return m_location; }

    /// Whether a navigation to url may go ahead: not to a library (".dll", in any case).
    static bool IsNavigationAllowed(const QUrl& url);

Q_SIGNALS:
    /// A page finished loading and is shown.
    void DocumentComplete(const QUrl& url);
    /// A web page could not be fetched.
    void NavigateError(const QUrl& url);

protected:
    /// Shows the bytes of a page fetched from url.
    void ShowPage(const QUrl& url, const QByteArray& html);
    QNetworkAccessManager* Network() const { return m_network; }

private:
    /// Shows url in the view, if it may be shown.
    void Navigate(const QUrl& url);

    QNetworkAccessManager* m_network;
    QNetworkReply* m_pending = nullptr;
    QUrl m_location;
};
