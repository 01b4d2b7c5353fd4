/*
 * CHtmlCtrl routes every link and OpenURL through Navigate, which applies the .dll check and
 * cancels any fetch still pending. It then either shows a local or resource page at once, or
 * fetches a web page asynchronously and shows it through ShowPage when the reply finishes. Only
 * one reply is pending at a time, held in m_pending.
 */
#include "HtmlCtrl.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

CHtmlCtrl::CHtmlCtrl(QWidget* parent) : QTextBrowser(parent), m_network(new QNetworkAccessManager(this))
{
    // Links are followed here, so every navigation passes the same check.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { Navigate(m_location.resolved(link)); });
}

bool CHtmlCtrl::IsNavigationAllowed(const QUrl& url)
{
    return !url.toString().toLower().contains(QStringLiteral(".dll"));
}

void CHtmlCtrl::OpenURL(const std::string& address, bool newWindow)
{
    const QUrl url =
        QUrl::fromUserInput(QString::fromLocal8Bit(address.data(), static_cast<qsizetype>(address.size())));
    if (!IsNavigationAllowed(url))
        return;
    if (newWindow)
        QDesktopServices::openUrl(url);
    else
        Navigate(url);
}

void CHtmlCtrl::Navigate(const QUrl& url)
{
    if (!IsNavigationAllowed(url))
        return;
    if (m_pending != nullptr) {
        // Disconnecting before abort keeps the old reply's finished handler from clearing
        // m_pending or reporting an error for a page no longer wanted.
        m_pending->disconnect(this);
        m_pending->abort();
        m_pending->deleteLater();
        m_pending = nullptr;
    }
    if (!url.isLocalFile() && url.scheme() != QStringLiteral("qrc")) {
        m_pending = Fetch(url);
        connect(m_pending, &QNetworkReply::finished, this, [this, url] {
            QNetworkReply* reply = m_pending;
            m_pending = nullptr;
            reply->deleteLater();
            if (reply->error() == QNetworkReply::NoError)
                ShowPage(url, reply->readAll());
            else
                Q_EMIT NavigateError(url);
        });
        return;
    }
    m_location = url;
    setSource(url);
    Q_EMIT DocumentComplete(url);
}

QNetworkReply* CHtmlCtrl::Fetch(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = m_network->get(request);
    // A limit on the whole transfer, not on the pauses between bytes: a server that sends a byte
    // now and then must not keep the view waiting either.
    QTimer::singleShot(m_transferTimeLimit, reply, &QNetworkReply::abort);
    return reply;
}

void CHtmlCtrl::ShowPage(const QUrl& url, const QByteArray& html)
{
    m_location = url;
    // The document URL is the base QTextBrowser uses to load the page's relative resources.
    document()->setMetaInformation(QTextDocument::DocumentUrl, url.toString());
    setHtml(QString::fromUtf8(html));
    Q_EMIT DocumentComplete(url);
}
