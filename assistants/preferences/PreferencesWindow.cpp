#include "PreferencesWindow.h"

#include "DatabasesPage.h"
#include "DateTimePage.h"
#include "GeneralPage.h"
#include "RegisteredMessages.h"
#include "SoundsPage.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "settings/HtmlHelp.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

CPreferencesWindow::CPreferencesWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
    : m_moduleSlot(moduleSlot), m_hostWindow(hostWindow)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kelvora Preferences"));
    setWindowIcon(Trellis_LoadIcon(TRELLIS_BITMAP_PREFERENCES));

    auto* pages = new QTabWidget(this);
    pages->addTab(new CGeneralPage(pages), QStringLiteral("General"));
    pages->addTab(new CDateTimePage([this] { PostToHost("Kelvora_UpdateGUI"); }, pages),
                  QStringLiteral("Date And Time"));
    pages->addTab(new CSoundsPage(pages), QStringLiteral("Sounds"));
    pages->addTab(new CDatabasesPage([this] { PostToHost("Kelvora_ReloadDatabase"); }, pages),
                  QStringLiteral("Databases"));

    auto* help = new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_HELP), QStringLiteral("&Help"), this);
    auto* close = new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_CLOSE), QStringLiteral("Cl&ose"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    connect(help, &QPushButton::clicked, this, [] { KVR_ShowHtmlHelp(PREFERENCES_HELP_TOPIC); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
    connect(helpKey, &QShortcut::activated, this, [] { KVR_ShowHtmlHelp(PREFERENCES_HELP_TOPIC); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(560, 440);
}

CPreferencesWindow::~CPreferencesWindow()
{
    // A tooltip still on screen would keep a copy of its text, which may lie in this library's
    // constant data, beyond the library's unload.
    QToolTip::hideText();
    kvr::PostRegisteredMessage(m_hostWindow, kvr::RegisterMessage("Kelvora_UnloadDLL"),
                               reinterpret_cast<kvr::MessageWParam>(m_moduleSlot));
}

void CPreferencesWindow::PostToHost(const char* message) const
{
    kvr::PostRegisteredMessage(m_hostWindow, kvr::RegisterMessage(message));
}
