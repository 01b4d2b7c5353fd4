#pragma once

#include <QWidget>
#include <string>

class CTrellisAdFrameCtrl;

/// The "Tarnwell Today" page: our news in the sponsor frame. The frame shows the local default page
/// of the web frame data directory until the remote page answers.
class CSponsorPage : public QWidget
{
public:
    explicit CSponsorPage(QWidget* parent);

    /// The remote page's address with the application and version query.
    static std::string GetConnectAddress();
    /// Points every sponsor page at remotePage (a test's own server) instead of our site; an empty
    /// text returns to our site. For tests only: they never reach outside the machine.
    static void SetRemotePageForTesting(const std::string& remotePage);
    /// Asks the frame for the remote page, unless it is showing it already.
    void Connect();
    CTrellisAdFrameCtrl* GetFrame() const { return m_frame; }

private:
    CTrellisAdFrameCtrl* m_frame;
};
