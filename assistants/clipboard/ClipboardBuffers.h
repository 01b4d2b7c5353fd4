#pragma once

#include "ClipboardHistory.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class CClipboardReader;

/// The buffers of the clipboard assistant kept in step with the system clipboard: the history
/// (CClipboardHistory) fed by the clipboard's changes, and the operations of the list on it. Rows
/// count as the list shows them: row 0 the default buffer, row k the user buffer k - 1.
///
/// The clipboard is followed in clipboard mode only (the X11 primary selection is not). A change
/// is read once the event loop turns (a burst of changes is read once); the snapshot of the kept
/// formats is taken here and turned into a buffer on a worker thread (CClipboardReader), so the
/// program that owns the clipboard is served at once and never waits on our conversions. The
/// assistant's own copies carry a private mark (COPYHOLT_OWN_COPY_MIME_TYPE) and are recognised by
/// it, whatever order the notifications arrive in; content marked secret by a password manager is
/// never read.
class CClipboardBuffers : public QObject
{
public:
    /// changed is called whenever the buffers changed (the list is to be rebuilt).
    CClipboardBuffers(const CHistoryLimits& limits, std::function<void()> changed);
    ~CClipboardBuffers() override;

    /// Starts following the clipboard: reads what it holds now into the default buffer.
    void Start();

    const CClipboardHistory& GetHistory() const { return m_history; }
    std::size_t GetRowCount() const { return m_history.GetUserBufferCount() + 1; }
    /// The buffer of a row, or null for a row that does not exist.
    const CCopyholtBuffer* GetBuffer(std::size_t row) const;

    /// Puts the buffer of a user row (row ≥ 1) on the system clipboard; the default buffer shows
    /// it, and no user buffer is added. False when the row holds no content to copy.
    bool CopyToClipboard(std::size_t row);
    /// Frees a user row's buffer; row 0 empties the system clipboard instead. No user buffer is
    /// added either way.
    void Free(std::size_t row);
    /// Frees every user buffer and empties the system clipboard.
    void FreeAll();
    /// Adds a dropped content as a user buffer at the bottom, in the kept formats. A content marked
    /// secret, or with no kept format, is not added. Returns whether it was added.
    bool AddDropped(TWLEXT_CLIPBOARDCONTENT content);

protected:
    bool event(QEvent* event) override;

private:
    void ReadClipboard();
    /// Puts buffer on the clipboard (nothing for an empty one) with our mark.
    void SetClipboard(const CCopyholtBuffer& buffer);

    CClipboardHistory m_history;
    std::function<void()> m_changed;
    QTimer m_readTimer;
    /// The mark of our last copy and what it held.
    QByteArray m_ownMark;
    CCopyholtBuffer m_ownBuffer;
    std::uint64_t m_copies = 0;
    /// Declared last so that it is joined first.
    std::unique_ptr<CClipboardReader> m_reader;
};
