/*
 * Builds the first-run dialog and stores its two choices. The constructor lays out four group
 * boxes, disables both buttons and starts a single-shot timer; only its timeout enables them. The
 * accept and reject overrides check those enabled states, so Enter, Escape and the close box
 * cannot end the dialog before the timer fires. A small label class gives the start-at-login check
 * box wrapping text that still toggles the box when clicked.
 */
#include "DawnstepDialog.h"

#include "TrellisButton.h"
#include "TrellisGroupBox.h"
#include "TrellisIcons.h"
#include "platform/DesktopWords.h"
#include "settings/SettingChoices.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The delay before the buttons unlock, in milliseconds.
constexpr int unlockDelayMs = 4000;

QLabel* Text(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The text of a check box, in a label of its own beside the box because a check box's own text
// does not wrap. A click on it toggles the box, as a click on a check box's own text does.
class CheckBoxText : public QLabel
{
public:
    // The box gets no text of its own, so the label's text serves as its name.
    CheckBoxText(const QString& text, QCheckBox* box, QWidget* parent) : QLabel(text, parent), m_box(box)
    {
        setWordWrap(true);
        // The buddy passes keyboard focus from the label to the box.
        setBuddy(box);
        // Screen readers otherwise find a box with no text, since the words sit in this separate
        // label.
        box->setAccessibleName(text);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        // The release must fall inside the label, so pressing and dragging off cancels the toggle
        // as on a real check box.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            // Focus moves first so the box shows focus as after a click on it directly.
            m_box->setFocus(Qt::MouseFocusReason);
            m_box->click();
        }
    }

private:
    QCheckBox* m_box;
};

} // namespace

CDawnstepDialog::CDawnstepDialog(QWidget* parent)
    : QDialog(parent), m_startAtLogin(new QCheckBox(this)), m_showState(new QComboBox(this)),
      m_ok(new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_ACCEPT),
                              QStringLiteral("Accept The Current Information And Continue"), this)),
      m_cancel(new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_CANCEL_EXIT),
                                  QStringLiteral("Cancel ( Exit )"), this)),
      m_unlockTimer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Kelvora : First Execution"));

    QGroupBox* information = Trellis_MakeGroupBox(QStringLiteral("Information"), this);
    information->layout()->addWidget(
        Text(QStringLiteral(
                 "PLEASE, READ CAREFULLY.  To ensure that Kelvora will be executed with your preferences, we "
                 "ask you to verify the following information.  This information can be modified at any "
                 "time later in the Preferences dialog."),
             information));

    QGroupBox* general = Trellis_MakeGroupBox(QStringLiteral("General"), this);
    auto* startRow = new QHBoxLayout;
    // Starting at login is the proposed default; the user unticks it to refuse.
    m_startAtLogin->setChecked(true);
    auto* startText = new CheckBoxText(
        QString::fromStdString(kvr::DesktopWords(
            "Start Kelvora when Windows starts ( or you log in your account ).  Recommended  if you want to "
            "have the a faster access to all functionnalities.  Otherwise, you can start Kelvora later from "
            "the Windows Start menu.")),
        m_startAtLogin, general);
    startRow->addWidget(m_startAtLogin, 0, Qt::AlignTop);
    startRow->addWidget(startText, 1);
    static_cast<QVBoxLayout*>(general->layout())->addLayout(startRow);

    QGroupBox* mainWindow = Trellis_MakeGroupBox(QStringLiteral("Main Window"), this);
    mainWindow->layout()->addWidget(
        Text(QStringLiteral(
                 "The Main Window shows the main functionnalities and news about Kelvora.  Showing it might "
                 "allow you to see your Reminders for every day.  Note that it is shown only when Kelvora "
                 "is started."),
             mainWindow));
    // Each choice's value goes in as item data; accept stores currentData(), not the row index.
    for (const auto& choice : kvr::settings::MainWndShowStateChoices)
        m_showState->addItem(QString::fromUtf8(choice.text), choice.value);
    m_showState->setCurrentIndex(0);
    mainWindow->layout()->addWidget(m_showState);

    QGroupBox* access = Trellis_MakeGroupBox(QStringLiteral("Accessing Kelvora"), this);
    auto* accessRow = new QHBoxLayout;
    accessRow->addWidget(
        Text(QStringLiteral("To access Kelvora once started, look for the 'gear' icon on the tray.  "
                            "See the picture a the right for an example."),
             access),
        1);
    auto* trayExample = new QLabel(access);
    trayExample->setPixmap(Trellis_LoadIcon(TRELLIS_BITMAP_TRAY_EXAMPLE).pixmap(48, 48));
    accessRow->addWidget(trayExample);
    static_cast<QVBoxLayout*>(access->layout())->addLayout(accessRow);

    // Both buttons start disabled; only the timer's timeout enables them.
    for (QPushButton* button : {m_ok, m_cancel}) {
        button->setIconSize(QSize(16, 16));
        button->setEnabled(false);
    }
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* group : {information, general, mainWindow, access})
        layout->addWidget(group);
    layout->addLayout(buttons);
    // A fixed width lets the wrapped labels take the height they need for it, and SetFixedSize
    // then holds the dialog at that size.
    setFixedWidth(560);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected to this class's accept so the enabled check applies to the button as well.
    connect(m_ok, &QPushButton::clicked, this, &CDawnstepDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_unlockTimer->setObjectName(QStringLiteral("unlockTimer"));
    m_unlockTimer->setSingleShot(true);
    connect(m_unlockTimer, &QTimer::timeout, this, [this] {
        m_ok->setEnabled(true);
        m_cancel->setEnabled(true);
    });
    // Started last, once every widget exists, so the lambda only touches built buttons.
    m_unlockTimer->start(unlockDelayMs);
}

void CDawnstepDialog::accept()
{
    // Enter must not get round the four seconds.
    if (!m_ok->isEnabled())
        return;
    // The two choices are stored before the first-run setting is cleared.
    KVR_SetRegPrefShowKVRWindowsStart(m_startAtLogin->isChecked());
    KVR_SetRegMainWndShowState(m_showState->currentData().toInt());
    KVR_SetRegFirstExecution(false);
    QDialog::accept();
}

void CDawnstepDialog::reject()
{
    // Escape and the close box (which comes here too) wait for the four seconds like Cancel.
    if (!m_cancel->isEnabled())
        return;
    QDialog::reject();
}
