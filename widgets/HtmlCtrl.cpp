#include "HtmlCtrl.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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
        m_pending->disconnect(this);
        m_pending->abort();
        m_pending->deleteLater();
        m_pending = nullptr;
    }
    if (!url.isLocalFile() && url.scheme() != QStringLiteral("qrc")) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        m_pending = m_network->get(request);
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

void CHtmlCtrl::ShowPage(const QUrl& url, const QByteArray& html)
{
    m_location = url;
    document()->setMetaInformation(QTextDocument::DocumentUrl, url.toString());
    setHtml(QString::fromUtf8(html));
    Q_EMIT DocumentComplete(url);
}
