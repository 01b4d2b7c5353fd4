#include "TrellisAdFrameCtrl.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

constexpr QSize bannerSize(468, 60);

QUrl ToUrl(const std::string& address)
{
    return QUrl::fromUserInput(
        QString::fromLocal8Bit(address.data(), static_cast<qsizetype>(address.size())));
}

} // namespace

CTrellisAdFrameCtrl::CTrellisAdFrameCtrl(QWidget* parent) : CHtmlCtrl(parent), m_retryTimer(new QTimer(this))
{
    m_retryTimer->setObjectName(QStringLiteral("retryTimer"));
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, &CTrellisAdFrameCtrl::OnRetryTimer);
    connect(this, &CHtmlCtrl::DocumentComplete, this, [this] { m_loading = false; });
}

bool CTrellisAdFrameCtrl::Init(const QRect& screenRect, QWidget* parent, int mode)
{
    if (parent == nullptr)
        return false;
    setParent(parent);
    setWindowTitle(QStringLiteral("ADCONTROL"));
    const QPoint topLeft = parent->mapFromGlobal(screenRect.topLeft());
    if (mode == 0) {
        setFrameShape(QFrame::NoFrame);
        setGeometry(QRect(topLeft, bannerSize));
    } else {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setGeometry(QRect(topLeft, screenRect.size()));
    }
    show();
    return true;
}

void CTrellisAdFrameCtrl::SetDefaultURL(const std::string& address)
{
    m_defaultURL = address;
}

void CTrellisAdFrameCtrl::SetSize(int width, int height)
{
    resize(width, height);
}

void CTrellisAdFrameCtrl::Connect(const std::string& address)
{
    // Before the attempt is marked as loading: showing a page ends the loading.
    if (!m_connectSuccessful)
        LoadDefaultPage();
    m_loading = true;
    m_connectSuccessful = false;
    m_remoteURL = address;
    const QUrl url = ToUrl(address);
    QNetworkReply* reply = Fetch(url);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        // A later Connect took over; its answer decides.
        if (ToUrl(m_remoteURL) != url)
            return;
        // Any complete answer of the server counts, as for a page a browser would show; one cut
        // off by the time limit does not.
        const QNetworkReply::NetworkError error = reply->error();
        const bool answered = error == QNetworkReply::NoError ||
                              (error != QNetworkReply::OperationCanceledError &&
                               reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
        if (!answered || !IsNavigationAllowed(url)) {
            m_loading = false;
            ShowDefaultPage();
            return;
        }
        m_defaultPageLoaded = false;
        m_connectSuccessful = true;
        // The test fetched the page already: it is shown rather than fetched a second time.
        ShowPage(url, reply->readAll());
    });
}

void CTrellisAdFrameCtrl::ShowDefaultPage()
{
    // Handled after the caller returns, like a message the frame posts to itself.
    QMetaObject::invokeMethod(this, &CTrellisAdFrameCtrl::OnErrorLoadingURL, Qt::QueuedConnection);
}

void CTrellisAdFrameCtrl::LoadDefaultPage()
{
    if (m_defaultPageLoaded || m_defaultURL.empty())
        return;
    OpenURL(m_defaultURL, false);
    m_defaultPageLoaded = true;
}

void CTrellisAdFrameCtrl::OnErrorLoadingURL()
{
    LoadDefaultPage();
    // Every failed attempt schedules the next one, so the frame keeps trying while it shows.
    m_retryTimer->start(RETRY_INTERVAL);
}

void CTrellisAdFrameCtrl::OnRetryTimer()
{
    m_retryTimer->stop();
    if (isVisible())
        QMetaObject::invokeMethod(
            this, [this] { Connect(m_remoteURL); }, Qt::QueuedConnection);
}

void CTrellisAdFrameCtrl::showEvent(QShowEvent* event)
{
    CHtmlCtrl::showEvent(event);
    // An attempt that fell due while the frame was hidden is made once it shows again.
    if (m_defaultPageLoaded && !m_connectSuccessful && !m_loading && !m_retryTimer->isActive() &&
        !m_remoteURL.empty())
        m_retryTimer->start(RETRY_INTERVAL);
}
