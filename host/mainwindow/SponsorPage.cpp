/*
 * Hosts the news frame on its page, filling the page through a layout, and builds the address the
 * frame connects to: the site's frame page, or a test override kept in a file-level string,
 * followed by a fixed application and version query. Connect asks the frame for that address only
 * when it is neither loaded nor loading.
 */
#include "mainwindow/SponsorPage.h"

#include "TrellisAdFrameCtrl.h"
#include "mainwindow/SiteAddresses.h"
#include "settings/DirectoryCatalog.h"

#include <QVBoxLayout>

CSponsorPage::CSponsorPage(QWidget* parent) : QWidget(parent), m_frame(new CTrellisAdFrameCtrl(this))
{
    m_frame->SetDefaultURL(KVRDC_GetDirWebFrameData() + KVR_PATH_SEPARATOR + "index.html");
    // The frame grows with the page; the layout replaces the placement Init would make.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 0, 0);
    layout->addWidget(m_frame);
}

namespace {

std::string remotePageForTesting;

} // namespace

std::string CSponsorPage::GetConnectAddress()
{
    // An empty override means the site's own page.
    const std::string remotePage = remotePageForTesting.empty() ? KVR_SITE_WEBFRAME : remotePageForTesting;
    return remotePage + "?app=Kelvora&version=1_00&";
}

void CSponsorPage::SetRemotePageForTesting(const std::string& remotePage)
{
    remotePageForTesting = remotePage;
}

void CSponsorPage::Connect()
{
    // Repeated calls while loading or after a successful load do nothing.
    if (!m_frame->IsConnectSuccessful() && !m_frame->IsLoading())
        m_frame->Connect(GetConnectAddress());
}
