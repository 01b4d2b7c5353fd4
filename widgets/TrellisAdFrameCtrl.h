#pragma once

#include "HtmlCtrl.h"

#include <QRect>
#include <string>

class QTimer;

/// The sponsor frame: shows a remote page when it can be reached, otherwise a local default page,
/// and while the default page shows and the frame is visible it tries the remote page again every
/// 45 seconds. The reachability test runs in the background within the transfer time limit, and
/// the local page shows while it runs, so an unreachable or silent site never leaves the frame
/// empty nor holds up a window.
class CTrellisAdFrameCtrl : public CHtmlCtrl
{
    Q_OBJECT

public:
    /// Milliseconds between attempts to reach the remote page.
    static constexpr int RETRY_INTERVAL = 45000;

    explicit CTrellisAdFrameCtrl(QWidget* parent = nullptr);

    /// Places the frame over screenRect (screen coordinates) as a visible child of parent: mode 0
    /// gives the banner size 468 × 60, mode 1 the rectangle's own size with a sunken edge.
    bool Init(const QRect& screenRect, QWidget* parent, int mode);
    /// The local page shown when the remote one cannot be reached.
    void SetDefaultURL(const std::string& address);
    /// Tries the remote page at address; shows it when it answers, else the default page. Unless
    /// the remote page is on show already, the default page shows while the attempt runs.
    void Connect(const std::string& address);
    /// Shows the default page (once) and schedules the next attempt.
    void ShowDefaultPage();
    bool IsConnectSuccessful() const { return m_connectSuccessful; }
    bool IsDefaultPageLoaded() const { return m_defaultPageLoaded; }
    /// An attempt to reach the remote page is under way.
    bool IsLoading() const { return m_loading; }
    void SetSize(int width, int height);

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Shows the default page, unless it is on show already.
    void LoadDefaultPage();
    void OnErrorLoadingURL();
    void OnRetryTimer();

    QTimer* m_retryTimer;
    std::string m_remoteURL;
    std::string m_defaultURL;
    bool m_loading = false;
    bool m_connectSuccessful = false;
    bool m_defaultPageLoaded = false;
};
