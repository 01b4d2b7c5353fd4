#include "mainwindow/SponsorPage.h"

#include "mainwindow/SiteAddresses.h"
#include "settings/DirectoryCatalog.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

CSponsorPage::CSponsorPage(QWidget* parent) : QWidget(parent), m_browser(new QTextBrowser(this))
{
    // Links leave the page for the user's browser rather than replacing the news.
    m_browser->setOpenLinks(false);
    m_browser->setFrameShape(QFrame::NoFrame);
    connect(m_browser, &QTextBrowser::anchorClicked, this,
            [](const QUrl& url) { QDesktopServices::openUrl(url); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 0, 0);
    layout->addWidget(m_browser);
}

std::string CSponsorPage::GetConnectAddress()
{
    return std::string(KVR_SITE_WEBFRAME) + "?app=Kelvora&version=1_00&";
}

void CSponsorPage::Connect()
{
    if (m_connectRequested)
        return;
    m_connectRequested = true;
    m_browser->setSource(QUrl::fromLocalFile(
        QString::fromLocal8Bit(KVRDC_GetDirWebFrameData() + KVR_PATH_SEPARATOR + "index.html")));
}
