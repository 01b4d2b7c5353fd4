#include "TrellisOleListDropTarget.h"

#include "ClipboardData.h"
#include "RegisteredMessages.h"

#include <QMimeData>
#include <QUrl>
#include <algorithm>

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
    const QList<QUrl> urls = data.urls();
    const auto firstFile = std::ranges::find_if(urls, &QUrl::isLocalFile);
    QString text;
    if (firstFile != urls.end()) {
        text = firstFile->toLocalFile();
    } else {
        // The text up to its first zero, as a C string would hold it.
        text = data.text();
        const qsizetype end = text.indexOf(QChar(u'\0'));
        if (end >= 0)
            text.truncate(end);
    }
    const QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() > TRELLIS_MAX_CLIPBOARD_CONTENT) {
        RefuseTooLarge(bytes.size());
        return;
    }
    m_text = bytes.toStdString();
    if (m_notifyMessage != QEvent::None)
        kvr::PostRegisteredMessage(m_notifyWindow.data(), m_notifyMessage);
}
