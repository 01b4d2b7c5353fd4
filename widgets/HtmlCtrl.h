#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <chrono>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

/// A light HTML view for the suite's own pages: local files and resources are shown directly,
/// web pages are fetched in the background (the user-interface thread never waits for the
/// network), and a fetch that has not finished within the transfer time limit fails. Links open
/// in the view; any address naming a ".dll" is refused.
class CHtmlCtrl : public QTextBrowser
{
    Q_OBJECT

public:
    /// How long a web page may take, from the request to its last byte, unless set otherwise.
    static constexpr std::chrono::milliseconds DEFAULT_TRANSFER_TIME_LIMIT{20000};

    explicit CHtmlCtrl(QWidget* parent = nullptr);

    /// The time after which a fetch that has not finished is abandoned as failed.
    void SetTransferTimeLimit(std::chrono::milliseconds limit) { m_transferTimeLimit = limit; }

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
    /// Requests url from the network, past any cache. A reply that has not finished within the
    /// transfer time limit is aborted: it finishes with QNetworkReply::OperationCanceledError.
    QNetworkReply* Fetch(const QUrl& url);

private:
    /// Shows url in the view, if it may be shown.
    void Navigate(const QUrl& url);

    QNetworkAccessManager* m_network;
    std::chrono::milliseconds m_transferTimeLimit = DEFAULT_TRANSFER_TIME_LIMIT;
    QNetworkReply* m_pending = nullptr;
    QUrl m_location;
};
