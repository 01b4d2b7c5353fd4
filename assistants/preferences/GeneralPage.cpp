/*
 * Shows the start, main window, to-do list and notice preferences, and writes each one back as
 * soon as it changes. The widgets are loaded from the settings before any signal is connected, so
 * loading writes nothing. Three preferences go straight to their setters. Starting at login goes
 * through KVR_ChangeStartAtLogin, and a failure puts the check box back without running its
 * handler again.
 */
#include "GeneralPage.h"

#include "PreferencesLayout.h"
#include "StartAtLoginPreference.h"
#include "TrellisGroupBox.h"
#include "settings/SettingChoices.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

CGeneralPage::CGeneralPage(QWidget* parent)
    : QWidget(parent), m_startAtLogin(new QCheckBox(QStringLiteral("&Start Kelvora when you log in"), this)),
      m_showState(new QComboBox(this)),
      m_openToDoList(new QCheckBox(QStringLiteral("Open the &To Do List when Kelvora starts"), this)),
      m_desktopNotifications(
          new QCheckBox(QStringLiteral("Also show new notices as desktop &notifications"), this))
{
    m_startAtLogin->setObjectName(QStringLiteral("startAtLogin"));
    m_showState->setObjectName(QStringLiteral("showState"));
    m_openToDoList->setObjectName(QStringLiteral("openToDoList"));
    m_desktopNotifications->setObjectName(QStringLiteral("desktopNotifications"));

    QGroupBox* start = Trellis_MakeGroupBox(QStringLiteral("Starting Kelvora"), this);
    start->layout()->addWidget(m_startAtLogin);
    start->layout()->addWidget(KVR_MakePreferencesNote(
        QStringLiteral("Kelvora then waits behind its icon in the tray, so your reminders, programs and web "
                       "updates run on time."),
        start));

    QGroupBox* mainWindow = Trellis_MakeGroupBox(QStringLiteral("Main Window"), this);
    // Each choice keeps its value as item data, and the one equal to the stored show state becomes
    // current. With no match, the box stays on its first item, which addItem makes current in an
    // empty box.
    for (const auto& choice : kvr::settings::MainWndShowStateChoices) {
        m_showState->addItem(QString::fromUtf8(choice.text), choice.value);
        if (choice.value == KVR_GetRegMainWndShowState())
            m_showState->setCurrentIndex(m_showState->count() - 1);
    }
    mainWindow->layout()->addWidget(m_showState);
    mainWindow->layout()->addWidget(KVR_MakePreferencesNote(
        QStringLiteral(
            "The main window shows today's reminders and web updates. When it is not shown, open it "
            "from the tray menu."),
        mainWindow));

    QGroupBox* toDoList = Trellis_MakeGroupBox(QStringLiteral("To Do List"), this);
    toDoList->layout()->addWidget(m_openToDoList);

    QGroupBox* notices = Trellis_MakeGroupBox(QStringLiteral("Notices"), this);
    notices->layout()->addWidget(m_desktopNotifications);
    notices->layout()->addWidget(KVR_MakePreferencesNote(
        QStringLiteral("A click on the notification brings its Reminder Notices or Web Update Notices "
                       "window to the front."),
        notices));

    // These setChecked calls come before the connects, so the toggled signals they emit reach no
    // handler.
    m_startAtLogin->setChecked(KVR_GetRegPrefShowKVRWindowsStart());
    m_openToDoList->setChecked(KVR_GetRegTasklowShowToDoListKVRStarts());
    m_desktopNotifications->setChecked(KVR_GetRegPrefDesktopNotifications());

    auto* layout = new QVBoxLayout(this);
    for (QWidget* group : {start, mainWindow, toDoList, notices})
        layout->addWidget(group);
    layout->addStretch();

    connect(m_startAtLogin, &QCheckBox::toggled, this, &CGeneralPage::OnStartAtLogin);
    connect(m_showState, &QComboBox::currentIndexChanged, this,
            [this] { KVR_SetRegMainWndShowState(m_showState->currentData().toInt()); });
    connect(m_openToDoList, &QCheckBox::toggled, this,
            [](bool open) { KVR_SetRegTasklowShowToDoListKVRStarts(open); });
    connect(m_desktopNotifications, &QCheckBox::toggled, this,
            [](bool show) { KVR_SetRegPrefDesktopNotifications(show); });
}

void CGeneralPage::OnStartAtLogin(bool enabled)
{
    // A true result keeps the box as the user set it.
    if (KVR_ChangeStartAtLogin(enabled, window()))
        return;
    // Signals are blocked so that reverting the box emits no toggled, which would call this method
    // again with the opposite state. For example, a failed enable is unchecked without any attempt
    // to disable.
    const QSignalBlocker blocker(m_startAtLogin);
    m_startAtLogin->setChecked(!enabled);
}
