#pragma once

#include "webupdate/SnapshotChanges.h"

#include <QDialog>
#include <QFutureWatcher>
#include <vector>

class CKVREventWebUpdate;
class CTrellisButton;
class QLabel;
class QPlainTextEdit;

/// "Show Changes": a window of the Web Update Notices dialog that shows a web update's page as
/// text, with the lines its last change added and removed highlighted where they stand, and moves
/// from one run of changes to the next. The comparison runs off the user-interface thread; the
/// window says so meanwhile, and a newer request supersedes one still running.
class CChangesWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CChangesWindow(QWidget* parent);

    /// Compares the snapshots of webUpdate's last change and shows the result when it is ready.
    void ShowChanges(const CKVREventWebUpdate& webUpdate);
    /// The comparison asked for last has not been shown yet.
    bool IsComparing() const { return m_comparing; }
    /// The line above the text that says what the window shows.
    QString GetSummary() const;
    /// The first line of each run of changes, as block numbers of the text.
    const std::vector<int>& GetChangeBlocks() const { return m_changeBlocks; }

protected:
    /// Colours follow the palette: a theme change repaints the highlighted lines.
    void changeEvent(QEvent* event) override;

private:
    void OnCompared();
    /// Fills the text from the comparison.
    void ShowComparison();
    /// Moves to the next (direction 1) or the previous (-1) run of changes.
    void MoveToChange(int direction);
    /// Puts the cursor at the start of a block of the text and scrolls it into the middle.
    void ShowBlock(int block);

    QLabel* m_summary;
    QPlainTextEdit* m_text;
    CTrellisButton* m_previousButton;
    CTrellisButton* m_nextButton;
    QFutureWatcher<kvr::SnapshotChanges> m_watcher;
    kvr::SnapshotChanges m_changes;
    bool m_comparing = false;
    /// m_changes holds the result of the comparison asked for last.
    bool m_hasComparison = false;
    std::vector<int> m_changeBlocks;
};
