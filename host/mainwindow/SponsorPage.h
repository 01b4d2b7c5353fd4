#pragma once

#include <QWidget>
#include <string>

class QTextBrowser;

/// The "Tarnwell Today" page: our news page. It shows the local default page of the web frame data
/// directory; Connect asks for the remote page, which replaces it once it has been read.
class CSponsorPage : public QWidget
{
public:
    explicit CSponsorPage(QWidget* parent);

    /// The remote page's address with the application and version query.
    static std::string GetConnectAddress();
    /// Shows the local default page and asks for the remote page, once per run.
    void Connect();
    bool IsConnectRequested() const { return m_connectRequested; }

private:
    QTextBrowser* m_browser;
    bool m_connectRequested = false;
};
