/*
 * Builds the preferences window from four tab pages above a row holding Help and Close. The date
 * and time page and the databases page get callbacks that post a registered message to the host
 * window: the GUI update message and the database reload message. Close, Escape and the help key
 * are wired up here.
 */
#include "PreferencesWindow.h"

#include "DatabasesPage.h"
#include "DateTimePage.h"
#include "GeneralPage.h"
#include "MessageNames.h"
#include "RegisteredMessages.h"
#include "SoundsPage.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "settings/HtmlHelp.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

CPreferencesWindow::CPreferencesWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
    : CTrellisAssistantWindow(moduleSlot, hostWindow)
{
    setWindowTitle(QStringLiteral("Kelvora Preferences"));
    setWindowIcon(Trellis_LoadIcon(TRELLIS_BITMAP_PREFERENCES));

    auto* pages = new QTabWidget(this);
    pages->addTab(new CGeneralPage(pages), QStringLiteral("General"));
    // The captured this outlives the page, because the tab widget, a child of this window, owns
    // the page.
    pages->addTab(new CDateTimePage([this] { PostToHost(kvr::UpdateGUIMessageName); }, pages),
                  QStringLiteral("Date And Time"));
    pages->addTab(new CSoundsPage(pages), QStringLiteral("Sounds"));
    pages->addTab(new CDatabasesPage([this] { PostToHost(kvr::ReloadDatabaseMessageName); }, pages),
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

    connect(help, &QPushButton::clicked, this, [] { KVR_ShowHtmlHelp(KVR_HELPTOPIC_PREFERENCES); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    KVR_AddHelpKey(this, KVR_HELPTOPIC_PREFERENCES);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // At least tall enough for the word-wrapped notes of the longest page at that width.
    constexpr QSize firstSize(560, 440);
    // The height is the larger of 440 and what the layout needs at a width of 560. heightForWidth
    // returns -1 when no layout item depends on width, which leaves 440.
    resize(firstSize.width(), std::max(firstSize.height(), heightForWidth(firstSize.width())));
}

void CPreferencesWindow::PostToHost(const char* messageName) const
{
    // The name is registered on each post, and the resulting id is sent to the host window.
    kvr::PostRegisteredMessage(GetHostWindow(), kvr::RegisterMessage(messageName));
}
