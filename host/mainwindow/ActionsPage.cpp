/*
 * Builds a page with a column of buttons, one for each entry of the actionButtons table, and a
 * titled box that describes the button under the mouse. Clicking a button posts the registered
 * command message to the host window, with that entry's command as wParam. Each button carries its
 * table index as a property. An event filter on the buttons calls DescribeButtonAt on every enter,
 * leave and move, and that method maps the widget under the cursor back to its table entry.
 */
#include "mainwindow/ActionsPage.h"

#include "MessageNames.h"
#include "RegisteredMessages.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "mainwindow/Commands.h"
#include "platform/DesktopWords.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <array>

namespace {

struct ActionButton
{
    // The button's label; title and description fill the box when the mouse is over the button.
    const char* text;
    int command;
    int bitmap;
    const char* title;
    const char* description;
};

const std::array<ActionButton, 10> actionButtons{{
    {"Calendar Assistant", KVR_COMMAND_CALENDAR, TRELLIS_BITMAP_CALENDAR, "Calendar Assistant",
     "This assistant provides a real calendar to allow the user to manage its schedule."},
    {"Clipboard Assistant", KVR_COMMAND_CLIPBOARD, TRELLIS_BITMAP_CLIPBOARD, "Clipboard Assistant",
     "This assistant is an extension to the standard windows clipboard.  If you do a lot of cut & paste "
     "operations, it will save you time. It is compatible with almost any clipboard formats and can be used "
     "with "
     "a lot of programs just by dragging and dropping the data."},
    {"File Grabber Assistant", KVR_COMMAND_FILEGRABBER, TRELLIS_BITMAP_FILEGRABBER, "File Grabber Assistant",
     "This assistant provides a new way to download large list of files on web pages.  It is very useful for "
     "people downloading a lot of files like pictures, mp3, movies, etc on websites.  It avoids the long "
     "process "
     "of downloading each file individually one by one."},
    {"Program Launcher  Assistant", KVR_COMMAND_PROGRAMLAUNCHER, TRELLIS_BITMAP_PROGRAMLAUNCHER,
     "Program Launcher Assistant", "This assistant starts programs automatically."},
    {"Reminder Assistant", KVR_COMMAND_REMINDER, TRELLIS_BITMAP_REMINDER, "Reminder Assistant",
     "This assistant reminds users of important events or appointments.  It can handle many reminders on "
     "different time frames."},
    {"To Do List Assistant", KVR_COMMAND_TODOLIST, TRELLIS_BITMAP_TODOLIST, "To Do List Assistant",
     "This assistant allows users to write many to do lists in seconds.  Now, any user can write with more "
     "flexibility than on paper."},
    {"Unit Converter Assistant", KVR_COMMAND_UNITCONVERTER, TRELLIS_BITMAP_UNITCONVERTER,
     "Unit Converter Assistant",
     "This assistant allows users to convert from one unit system to another.  It supports the most common "
     "units "
     "like: Angle, Area, Computer, Distance, Speed, Temperature, Time, Volume and Weight."},
    {"Web Update Assistant", KVR_COMMAND_WEBUPDATE, TRELLIS_BITMAP_WEBUPDATE, "Web Update Assistant",
     "This assistant browses the Internet for updates specified by the user.  Almost any websites and any "
     "files "
     "( web pages, pictures, etc ) can be checked for changes.  Websites are checked whenever the user "
     "wants.  "
     "The user is notified only if a change is detected."},
    {"Preferences Dialog", KVR_COMMAND_PREFERENCES, TRELLIS_BITMAP_PREFERENCES, "Preferences Dialog",
     "This dialog allows the user to customize Kelvora."},
    {"Help", KVR_COMMAND_HELP, TRELLIS_BITMAP_HELP, "Online Help", "This shows the Online Help"},
}};

// Marks the buttons this page made and stores each one's index into actionButtons;
// DescribeButtonAt treats any widget without it as no button.
constexpr char buttonIndexProperty[] = "kvrActionIndex";

} // namespace

CActionsPage::CActionsPage(QWidget* hostWindow, QWidget* parent)
    : QWidget(parent), m_titleBox(new QGroupBox(this)), m_description(new QLabel(m_titleBox))
{
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    for (std::size_t index = 0; index < actionButtons.size(); ++index) {
        const ActionButton& action = actionButtons[index];
        auto* button =
            new CTrellisButton(Trellis_LoadIcon(action.bitmap), QString::fromLatin1(action.text), this);
        button->setIconSize(QSize(16, 16));
        button->setAutoDefault(false);
        // The index always lies within the table, since it is the loop index over it.
        button->setProperty(buttonIndexProperty, static_cast<int>(index));
        button->installEventFilter(this);
        // Copied into the lambda together with hostWindow, so each click posts that entry's
        // command.
        const int command = action.command;
        connect(button, &QPushButton::clicked, this, [hostWindow, command] {
            kvr::PostRegisteredMessage(hostWindow, kvr::RegisterMessage(kvr::CommandMessageName),
                                       static_cast<kvr::MessageWParam>(command));
        });
        buttons->addWidget(button);
    }
    // The stretch keeps the buttons packed at the top of their column.
    buttons->addStretch();

    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* boxLayout = new QVBoxLayout(m_titleBox);
    boxLayout->addWidget(m_description);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(12);
    layout->addLayout(buttons);
    // Stretch factor 1 gives the description box all the width the buttons leave.
    layout->addWidget(m_titleBox, 1);
    setMouseTracking(true);
}

void CActionsPage::DescribeButtonAt(const QPoint& position)
{
    // childAt gives the deepest widget at the point, so over the label or the box it is no push
    // button and the description is cleared.
    const auto* button = qobject_cast<const QPushButton*>(childAt(position));
    if (button != nullptr && !button->property(buttonIndexProperty).isValid())
        button = nullptr;
    // Moves within one button give the same result and change nothing, so the text is set only
    // when the button under the cursor changes.
    if (button == m_describedButton)
        return;
    m_describedButton = button;
    if (button == nullptr) {
        m_titleBox->setTitle({});
        m_description->clear();
        return;
    }
    const ActionButton& action =
        actionButtons[static_cast<std::size_t>(button->property(buttonIndexProperty).toInt())];
    m_titleBox->setTitle(QString::fromLatin1(action.title));
    m_description->setText(QString::fromStdString(kvr::DesktopWords(action.description)));
}

bool CActionsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The buttons take the mouse moves over them; the page follows them all.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave ||
        event->type() == QEvent::MouseMove) {
        // The cursor's global position serves all three event types alike, including Leave, which
        // carries no position.
        DescribeButtonAt(mapFromGlobal(QCursor::pos()));
    }
    // The base filter returns false, so the buttons still get every event.
    return QWidget::eventFilter(watched, event);
}
