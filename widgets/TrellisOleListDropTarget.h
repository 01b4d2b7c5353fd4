#pragma once

#include "TrellisDropTarget.h"

#include <QEvent>
#include <string>

/// The drop target of the assistants' lists: it keeps one text, the full path of the first dropped
/// file, or else the dropped text, and posts its notify message (0, 0) to its notify window, which
/// then reads GetText. A drag moves, and is refused while Ctrl is held. A text larger than
/// TRELLIS_MAX_CLIPBOARD_CONTENT is refused with a message to the user.
class CTrellisOleListDropTarget : public CTrellisDropTarget
{
public:
    explicit CTrellisOleListDropTarget(QObject* notifyWindow = nullptr);

    /// The window told of drops and the message it is told with (none until this is called).
    void SetParent(QObject* notifyWindow, QEvent::Type notifyMessage);
    /// The result of the last drop, in the system's 8-bit encoding.
    const std::string& GetText() const { return m_text; }

protected:
    Qt::DropAction OnDragEnter(const QMimeData& data, Qt::KeyboardModifiers modifiers) override;
    Qt::DropAction OnDragOver(const QMimeData& data, Qt::KeyboardModifiers modifiers) override;
    void OnDrop(const QMimeData& data) override;

private:
    std::string m_text;
    QPointer<QObject> m_notifyWindow;
    QEvent::Type m_notifyMessage = QEvent::None;
};
