/*
 * Keeps the clipboard history in step with the system clipboard. A dataChanged signal restarts a
 * zero-interval single-shot timer, and ReadClipboard then hands either a snapshot or a ready
 * change to the worker reader. The change the reader posts back arrives in event(), which updates
 * the history and calls the changed callback. Operations from the list (copy, free, free all,
 * drop) change the history directly, and when they touch the clipboard they go through
 * SetClipboard, which stamps each copy with a fresh mark so that the copy is later recognised as
 * OWN and adds no user buffer.
 */
#include "ClipboardBuffers.h"

#include "ClipboardReader.h"
#include "PayloadMessage.h"
#include "settings/Settings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QEvent::Type ReadMessage()
{
    // event() compares incoming events against this type, and the reader posts its results with
    // it.
    return kvr::RegisterMessage("CCopyholtDialog_ClipboardRead");
}

QClipboard* Clipboard()
{
    return QGuiApplication::clipboard();
}

} // namespace

CClipboardBuffers::CClipboardBuffers(const CHistoryLimits& limits, std::function<void()> changed)
    : m_history(limits), m_changed(std::move(changed)),
      m_reader(std::make_unique<CClipboardReader>(this, ReadMessage()))
{
    // A zero-interval single-shot timer fires once the event loop turns; restarting it before then
    // only pushes it back, so a burst of dataChanged signals ends in one read.
    m_readTimer.setSingleShot(true);
    m_readTimer.setInterval(0);
    connect(&m_readTimer, &QTimer::timeout, this, &CClipboardBuffers::ReadClipboard);
}

CClipboardBuffers::~CClipboardBuffers()
{
    // Resetting here joins the worker thread before any other member of this object is destroyed.
    m_reader.reset();
}

void CClipboardBuffers::Start()
{
    // Each later change goes through the timer, while the first read happens at once so the
    // default buffer shows what the clipboard holds now.
    connect(Clipboard(), &QClipboard::dataChanged, &m_readTimer, qOverload<>(&QTimer::start));
    ReadClipboard();
}

const CCopyholtBuffer* CClipboardBuffers::GetBuffer(std::size_t row) const
{
    if (row == 0)
        return &m_history.GetDefaultBuffer();
    // Row k maps to user index k - 1: with 3 user buffers, rows 1 to 3 exist and row 4 gives null.
    return row <= m_history.GetUserBufferCount() ? &m_history.GetUserBuffer(row - 1) : nullptr;
}

bool CClipboardBuffers::CopyToClipboard(std::size_t row)
{
    // Row 0 is refused, since the default buffer already is the clipboard.
    const CCopyholtBuffer* buffer = row > 0 ? GetBuffer(row) : nullptr;
    if (buffer == nullptr || !buffer->HasContent())
        return false;
    // The same content becomes both the default buffer and, in SetClipboard, m_ownBuffer, so the
    // OWN change read back later carries it again.
    const CCopyholtBuffer copied = *buffer;
    m_history.SetDefaultBuffer(copied);
    SetClipboard(copied);
    m_changed();
    return true;
}

void CClipboardBuffers::Free(std::size_t row)
{
    if (row == 0) {
        m_history.SetDefaultBuffer({});
        SetClipboard({});
    } else if (!m_history.FreeUserBuffer(row - 1)) {
        return;
    }
    m_changed();
}

void CClipboardBuffers::FreeAll()
{
    m_history.FreeAllUserBuffers();
    m_history.SetDefaultBuffer({});
    SetClipboard({});
    m_changed();
}

bool CClipboardBuffers::AddDropped(TWLEXT_CLIPBOARDCONTENT content)
{
    // A secret drop is refused before any of its formats is converted.
    if (IsContentMarkedSecret(content))
        return false;
    CCopyholtBuffer buffer(KeepBufferFormats(std::move(content)));
    // Empty here means no record survived KeepBufferFormats.
    if (buffer.IsEmpty())
        return false;
    m_history.AppendUserBuffer(std::move(buffer));
    m_changed();
    return true;
}

bool CClipboardBuffers::event(QEvent* event)
{
    if (event->type() != ReadMessage())
        return QObject::event(event);
    const std::unique_ptr<CClipboardChange> change =
        static_cast<kvr::PayloadMessage<CClipboardChange>*>(event)->TakePayload();
    // OWN changes replace the default buffer without touching user buffers; others go through
    // ClipboardChanged, which may push the previous default buffer to the top when the setting
    // asks for it.
    if (change->origin == CClipboardChange::Origin::OWN) {
        m_history.SetDefaultBuffer(std::move(change->buffer));
    } else if (!m_history.ClipboardChanged(std::move(change->buffer),
                                           KVR_GetRegCopyholtAddNewBuffersAutomatically())) {
        // Nothing changed (the same content again), so the list is not rebuilt.
        return true;
    }
    m_changed();
    return true;
}

void CClipboardBuffers::ReadClipboard()
{
    const QMimeData* source = Clipboard()->mimeData(QClipboard::Clipboard);
    // A missing source still goes through the queue as an empty OTHER change, so it stays ordered
    // behind earlier reads.
    if (source == nullptr) {
        m_reader->Pass({});
        return;
    }
    const std::optional<QByteArray> mark = OwnCopyMark(*source);
    // Only the mark of the latest copy counts as own; an older mark of ours falls through and is
    // read like another program's content.
    if (mark && *mark == m_ownMark)
        m_reader->Pass({CClipboardChange::Origin::OWN, m_ownBuffer});
    else if (IsMarkedSecret(*source))
        m_reader->Pass({CClipboardChange::Origin::OTHER, CCopyholtBuffer::Secret()});
    else
        m_reader->Read(TakeSnapshot(*source));
}

void CClipboardBuffers::SetClipboard(const CCopyholtBuffer& buffer)
{
    // The mark joins the process id, this object's address and a running count, so each copy gets
    // a new mark; pid 4200 and count 7 give "4200-<address>-7".
    m_ownMark = QByteArray::number(QCoreApplication::applicationPid()) + '-' +
                QByteArray::number(reinterpret_cast<quintptr>(this)) + '-' + QByteArray::number(++m_copies);
    m_ownBuffer = buffer;
    std::unique_ptr<QMimeData> data = Trellis_MakeMimeData(buffer.GetContent());
    data->setData(QString::fromLatin1(COPYHOLT_OWN_COPY_MIME_TYPE), m_ownMark);
    // The clipboard takes ownership of the released mime data.
    Clipboard()->setMimeData(data.release(), QClipboard::Clipboard);
}
