/*
 * Shows a web update's page as text marked with its added and removed lines. ShowChanges clears
 * the window and runs the comparison on a worker thread; the watcher's finished signal calls
 * OnCompared, which stores the result and calls ShowComparison. ShowComparison writes the summary,
 * builds one text block per compared line, tints and strikes out the changed ones, and records the
 * first block of each run of changes in m_changeBlocks. The Previous and Next buttons walk that
 * sorted list through MoveToChange, wrapping at either end, and a palette change rebuilds the text
 * so the tints follow the new base colour.
 */
#include "notices/ChangesWindow.h"

#include "TextBytes.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "events/KVREventWebUpdate.h"
#include "settings/HtmlHelp.h"
#include "webupdate/WebUpdateManager.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <iterator>

namespace {

constexpr QSize initialSize(680, 480);

// The hues of added and removed lines, laid lightly over the palette's base colour so that the
// text keeps the palette's colour and stays readable in light and dark themes alike.
const QColor addedHue(46, 160, 67);
const QColor removedHue(215, 58, 73);
// The share of the hue in each mixed channel: 0.28 leaves 72% of the base colour.
constexpr double hueWeight = 0.28;

// Mixes each channel linearly. For a white base (1.0) and addedHue's red (46/255, about 0.18), red
// comes out as 1.0 * 0.72 + 0.18 * 0.28, about 0.77, so the tint stays pale.
QColor Tint(const QColor& base, const QColor& hue)
{
    const auto mix = [](double from, double to) { return from * (1.0 - hueWeight) + to * hueWeight; };
    return QColor::fromRgbF(static_cast<float>(mix(base.redF(), hue.redF())),
                            static_cast<float>(mix(base.greenF(), hue.greenF())),
                            static_cast<float>(mix(base.blueF(), hue.blueF())));
}

// Lines(1) gives "1 line"; every other count, 0 included, gives "N lines".
QString Lines(int count)
{
    return count == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(count);
}

} // namespace

CChangesWindow::CChangesWindow(QWidget* parent)
    : QDialog(parent, Qt::Window), m_summary(new QLabel(this)), m_text(new QPlainTextEdit(this)),
      m_previousButton(new CTrellisButton(style()->standardIcon(QStyle::SP_ArrowUp),
                                          QStringLiteral("Previous Change"), this)),
      m_nextButton(new CTrellisButton(style()->standardIcon(QStyle::SP_ArrowDown),
                                      QStringLiteral("Next Change"), this))
{
    setObjectName(QStringLiteral("changesWindow"));
    setWindowIcon(Trellis_LoadIcon(TRELLIS_BITMAP_SHOW_CHANGES));
    setSizeGripEnabled(true);
    KVR_AddHelpKey(this, KVR_HELPTOPIC_WEBUPDATENOTICES);

    m_summary->setObjectName(QStringLiteral("changesSummary"));
    m_summary->setWordWrap(true);
    m_text->setObjectName(QStringLiteral("changesText"));
    m_text->setReadOnly(true);
    m_text->setUndoRedoEnabled(false);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_previousButton->setObjectName(QStringLiteral("previousChangeButton"));
    m_nextButton->setObjectName(QStringLiteral("nextChangeButton"));
    auto* closeButton =
        new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_CLOSE), QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // None of the buttons becomes the default when it has focus, so Enter does not press Previous,
    // Next or Close unasked.
    for (CTrellisButton* button : {m_previousButton, m_nextButton, closeButton})
        button->setAutoDefault(false);
    connect(m_previousButton, &QPushButton::clicked, this, [this] { MoveToChange(-1); });
    connect(m_nextButton, &QPushButton::clicked, this, [this] { MoveToChange(1); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // The watcher is a member, so each setFuture in ShowChanges replaces the future it watches,
    // and OnCompared reads whichever future it watched when finished fired.
    connect(&m_watcher, &QFutureWatcher<kvr::SnapshotChanges>::finished, this, &CChangesWindow::OnCompared);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_previousButton);
    buttons->addWidget(m_nextButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    resize(initialSize);
}

void CChangesWindow::ShowChanges(const CKVREventWebUpdate& webUpdate)
{
    setWindowTitle(QStringLiteral("Changes of ") + kvr::ToQString(webUpdate.Name()));
    // Everything is cleared before the worker starts. The window then shows no lines from an older
    // page, and changeEvent does not rebuild from a stale result while m_hasComparison is false.
    m_changes = {};
    m_comparing = true;
    m_hasComparison = false;
    m_changeBlocks.clear();
    m_text->clear();
    m_previousButton->setEnabled(false);
    m_nextButton->setEnabled(false);
    m_summary->setText(QStringLiteral("Comparing the two versions of the page\u2026"));
    // The worker has copies of its own: nothing it reads changes or goes away meanwhile.
    m_watcher.setFuture(
        QtConcurrent::run([webUpdate] { return kvr::CompareSnapshots(CWebUpdateManager(), webUpdate); }));
}

QString CChangesWindow::GetSummary() const
{
    return m_summary->text();
}

void CChangesWindow::OnCompared()
{
    // The result is ready here because finished has fired.
    m_changes = m_watcher.result();
    m_comparing = false;
    m_hasComparison = true;
    ShowComparison();
    // Moves straight to the first run of changes; with none, the cursor stays at the top of the
    // text.
    if (!m_changeBlocks.empty())
        ShowBlock(m_changeBlocks.front());
}

void CChangesWindow::ShowComparison()
{
    using Outcome = kvr::SnapshotChanges::Outcome;
    switch (m_changes.outcome) {
    case Outcome::NoPreviousVersion:
        m_summary->setText(
            QStringLiteral("This is the first version of the page that has been kept: there is no "
                           "earlier one to compare it with."));
        break;
    case Outcome::Unreadable:
        m_summary->setText(QStringLiteral("The saved versions of the page could not be read."));
        break;
    case Outcome::Compared:
        // Compared with nothing added or removed means every line came back unchanged.
        if (m_changes.added == 0 && m_changes.removed == 0) {
            m_summary->setText(
                QStringLiteral("The text of the page is the same as before: only its markup has changed."));
        } else {
            m_summary->setText(QStringLiteral("%1 added and %2 removed since the previous version.")
                                   .arg(Lines(m_changes.added), Lines(m_changes.removed)));
        }
        break;
    }

    // The tints are derived from the text's current base colour, which is why changeEvent must run
    // this method again after a palette change.
    const QColor base = m_text->palette().color(QPalette::Base);
    QTextBlockFormat addedBlock;
    addedBlock.setBackground(Tint(base, addedHue));
    QTextBlockFormat removedBlock;
    removedBlock.setBackground(Tint(base, removedHue));
    QTextCharFormat removedCharacters;
    removedCharacters.setFontStrikeOut(true);

    // The whole text goes in at once; then only the changed lines get their formats, which is far
    // quicker for a long page than building it line by line.
    QString text;
    m_changeBlocks.clear();
    kvr::LineChange previous = kvr::LineChange::Unchanged;
    // Lines are joined with '\n', so line index and block number match. A run is recorded at a
    // changed line that follows an unchanged one, so a removed line directly followed by an added
    // one belongs to the same run. Example: Unchanged, Removed, Added, Unchanged, Added gives
    // m_changeBlocks {1, 4}.
    for (std::size_t index = 0; index < m_changes.lines.size(); ++index) {
        const kvr::ChangedLine& line = m_changes.lines[index];
        if (index > 0)
            text += QLatin1Char('\n');
        // The marks say it without colour too.
        text += line.change == kvr::LineChange::Unchanged ? QStringLiteral("  ")
                : line.change == kvr::LineChange::Removed ? QStringLiteral("\u2212 ")
                                                          : QStringLiteral("+ ");
        text += QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size()));
        if (line.change != kvr::LineChange::Unchanged && previous == kvr::LineChange::Unchanged)
            m_changeBlocks.push_back(static_cast<int>(index));
        previous = line.change;
    }
    m_text->setPlainText(text);

    // Groups all the format changes into a single edit of the document.
    QTextCursor cursor(m_text->document());
    cursor.beginEditBlock();
    QTextBlock block = m_text->document()->begin();
    // Walks the blocks in step with the lines, relying on the one-block-per-line text built above.
    for (const kvr::ChangedLine& line : m_changes.lines) {
        if (line.change != kvr::LineChange::Unchanged) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(line.change == kvr::LineChange::Removed ? removedBlock : addedBlock);
        }
        if (line.change == kvr::LineChange::Removed) {
            // The line's text is struck out; its mark is not.
            cursor.setPosition(block.position() + 2);
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.setCharFormat(removedCharacters);
        }
        block = block.next();
    }
    cursor.endEditBlock();
    m_previousButton->setEnabled(!m_changeBlocks.empty());
    m_nextButton->setEnabled(!m_changeBlocks.empty());
}

void CChangesWindow::MoveToChange(int direction)
{
    if (m_changeBlocks.empty())
        return;
    const int current = m_text->textCursor().blockNumber();
    // Past the last run the search wraps around to the first, and the other way round.
    int target = direction > 0 ? m_changeBlocks.front() : m_changeBlocks.back();
    if (direction > 0) {
        // upper_bound finds the first run that starts after the current block. With runs {1, 4},
        // Next from block 2 goes to 4 and from block 4 wraps to 1. For Previous, lower_bound and
        // prev find the last run before the current block: from 4 it goes to 1, and from 1 it
        // wraps to 4.
        const auto next = std::upper_bound(m_changeBlocks.begin(), m_changeBlocks.end(), current);
        if (next != m_changeBlocks.end())
            target = *next;
    } else {
        const auto next = std::lower_bound(m_changeBlocks.begin(), m_changeBlocks.end(), current);
        if (next != m_changeBlocks.begin())
            target = *std::prev(next);
    }
    ShowBlock(target);
}

void CChangesWindow::ShowBlock(int block)
{
    // Moves the cursor to the block's start, then centres it.
    m_text->setTextCursor(QTextCursor(m_text->document()->findBlockByNumber(block)));
    m_text->centerCursor();
}

void CChangesWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Rebuilds only when a comparison has been shown. setPlainText puts the cursor back at the
    // top, so the block it was on is read first and restored afterwards.
    if (event->type() == QEvent::PaletteChange && m_hasComparison) {
        const int block = m_text->textCursor().blockNumber();
        ShowComparison();
        ShowBlock(block);
    }
}
