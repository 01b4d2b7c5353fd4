/*
 * Builds the About window in its constructor, with the layout top to bottom: icon beside the name
 * and version, the licence, a table of libraries, and a row holding the help link and the Close
 * button. All the text comes from the kvr::About* functions. The table is read-only and exactly as
 * tall as its rows. The window is sized for a fixed width so the wrapped licence fits. Escape,
 * like Close, closes the window, and all other keys go to the base class.
 */
#include "AboutWindow.h"

#include "AboutContent.h"
#include "TextBytes.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "settings/HtmlHelp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Plain text, so nothing in the given string is read as markup. It can be selected with the mouse
// for copying, and the object name lets findChild reach the label.
QLabel* PlainLabel(const std::string& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(kvr::ToQString(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

CAboutWindow::CAboutWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
    : CTrellisAssistantWindow(moduleSlot, hostWindow)
{
    setWindowTitle(QStringLiteral("About Kelvora"));
    setWindowIcon(Trellis_LoadIcon(TRELLIS_BITMAP_KELVORA_SMALL));

    auto* icon = new QLabel(this);
    icon->setPixmap(Trellis_LoadIcon(TRELLIS_BITMAP_KELVORA_LARGE).pixmap(32, 32));
    QLabel* name = PlainLabel(kvr::AboutProgramName(), "programName", this);
    QFont nameFont = name->font();
    // The program name is shown 1.6 times the default size, so a 9-point font becomes 14.4 points.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    nameFont.setBold(true);
    name->setFont(nameFont);
    QLabel* version = PlainLabel("Version " + kvr::AboutProgramVersion(), "programVersion", this);
    auto* title = new QVBoxLayout;
    title->addWidget(name);
    title->addWidget(version);
    auto* top = new QHBoxLayout;
    // The icon stays at the top beside the two-line title, and the title takes all the spare
    // width.
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(title, 1);

    QLabel* licence = PlainLabel(kvr::AboutLicence(), "licence", this);
    licence->setWordWrap(true);

    auto* libraries = new QTreeWidget(this);
    libraries->setObjectName(QStringLiteral("libraries"));
    // The table only displays: it is a flat list without root decoration, has no selection, and
    // takes no focus, so Tab moves between the link and Close.
    libraries->setRootIsDecorated(false);
    libraries->setSelectionMode(QAbstractItemView::NoSelection);
    libraries->setFocusPolicy(Qt::NoFocus);
    libraries->setHeaderLabels(
        {QStringLiteral("Library"), QStringLiteral("Version"), QStringLiteral("Used for")});
    for (const KVR_ABOUT_LIBRARY& library : kvr::AboutLibraries())
        new QTreeWidgetItem(libraries, {kvr::ToQString(library.name), kvr::ToQString(library.version),
                                        kvr::ToQString(library.purpose)});
    libraries->header()->setStretchLastSection(true);
    libraries->resizeColumnToContents(0);
    // The last column stretches and the first two fit their text. The fixed height below assumes
    // every row is as tall as row 0. For example, a 24-pixel header, two 20-pixel rows and a
    // 1-pixel frame give 24 + 40 + 2 = 66.
    libraries->resizeColumnToContents(1);
    // Exactly as tall as its rows: a short table with blank space under it looks unfinished.
    libraries->setFixedHeight(libraries->header()->sizeHint().height() +
                              libraries->sizeHintForRow(0) * libraries->topLevelItemCount() +
                              2 * libraries->frameWidth());

    auto* help = new QLabel(QStringLiteral("<a href=\"help\">Kelvora Help</a>"), this);
    help->setObjectName(QStringLiteral("helpLink"));
    help->setTextFormat(Qt::RichText);
    help->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link's href is not read: any activation opens the start topic of the help.
    connect(help, &QLabel::linkActivated, this, [] { KVR_ShowHtmlHelp(KVR_HELPTOPIC_START); });

    auto* close = new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_CLOSE), QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setIconSize(QSize(16, 16));
    // As the default button, Close answers Enter anywhere in the window.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addWidget(licence);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("Kelvora runs on these libraries:"), this));
    layout->addWidget(libraries);
    // The stretch keeps the button row at the bottom when the window is taller than its content.
    layout->addStretch();
    layout->addLayout(buttons);
    KVR_AddHelpKey(this, KVR_HELPTOPIC_START);
    // The licence wraps: the height follows from the width, which sizeHint() does not know.
    constexpr int width = 460;
    // Falls back to sizeHint's height when the layout has no height-for-width.
    resize(width, layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : sizeHint().height());
    // Focus goes to Close, so Enter or Space acts on it at once.
    close->setFocus();
}

void CAboutWindow::keyPressEvent(QKeyEvent* event)
{
    // A box of information: Escape closes it, as it closes a message box.
    if (event->key() == Qt::Key_Escape) {
        // Returns so the base class does not also handle Escape.
        close();
        return;
    }
    CTrellisAssistantWindow::keyPressEvent(event);
}
