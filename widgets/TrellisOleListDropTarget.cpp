/*
 * Takes a drop onto a list as one 8-bit text: the first dropped file's path when the data carries
 * one, or else the dropped text cut at its first zero. A text within TRELLIS_MAX_CLIPBOARD_CONTENT
 * replaces the kept one and, when a notify message is set, is announced to the notify window; a
 * larger one is refused and leaves the kept text as it was.
 */
#include "TrellisOleListDropTarget.h"

#include "ClipboardData.h"
#include "RegisteredMessages.h"
#include "TextBytes.h"

#include <QMimeData>
#include <optional>

CTrellisOleListDropTarget::CTrellisOleListDropTarget(QObject* notifyWindow) : m_notifyWindow(notifyWindow) {}

void CTrellisOleListDropTarget::SetParent(QObject* notifyWindow, QEvent::Type notifyMessage)
{
    m_notifyWindow = notifyWindow;
    m_notifyMessage = notifyMessage;
}

Qt::DropAction CTrellisOleListDropTarget::OnDragEnter(const QMimeData&, Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
}

Qt::DropAction CTrellisOleListDropTarget::OnDragOver(const QMimeData&, Qt::KeyboardModifiers modifiers)
{
    // A list takes a moved entry only; a copy (Ctrl held) is refused.
    return modifiers.testFlag(Qt::ControlModifier) ? Qt::IgnoreAction : Qt::MoveAction;
}

void CTrellisOleListDropTarget::OnDrop(const QMimeData& data)
{
    std::optional<std::string> text = Trellis_GetFirstDroppedFile(data);
    if (!text) {
        // The text up to its first zero, as a C string would hold it.
        QString dropped = data.text();
        const qsizetype end = dropped.indexOf(QChar(u'\0'));
        if (end >= 0)
            dropped.truncate(end);
        text = kvr::ToBytes(dropped);
    }
    // The limit counts bytes of the 8-bit text, not characters; a text exactly at the limit is
    // still taken.
    if (static_cast<std::int64_t>(text->size()) > TRELLIS_MAX_CLIPBOARD_CONTENT) {
        RefuseTooLarge(static_cast<std::int64_t>(text->size()));
        return;
    }
    // m_text only changes on an accepted drop, so GetText still gives the previous result after a
    // refusal.
    m_text = std::move(*text);
    // QEvent::None, the value until SetParent is called, means the text is kept but nobody is
    // told.
    if (m_notifyMessage != QEvent::None)
        kvr::PostRegisteredMessage(m_notifyWindow.data(), m_notifyMessage);
}
