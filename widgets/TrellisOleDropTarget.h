#pragma once

#include "ClipboardData.h"
#include "PayloadMessage.h"
#include "TrellisDropTarget.h"

#include <functional>
#include <memory>

/// "CTrellisOleDropTarget_ItemDropped": wParam is the drop target, lParam its identifier, and the
/// message owns the dropped content.
using CTrellisDropDataMessage = kvr::PayloadMessage<TWLEXT_CLIPBOARDCONTENT>;

/// A drop target that takes every format of the dropped data (see ClipboardData.h) and tells its
/// notify window with "CTrellisOleDropTarget_ItemDropped". The content travels in the message:
/// the receiver takes it with GetDropData, and content nobody takes is freed with the message.
/// Several targets of one window are told apart by their identifiers. A drop larger than
/// TRELLIS_MAX_CLIPBOARD_CONTENT is refused with a message to the user.
///
///     m_dropTarget.Register(m_list);
///     m_dropTarget.SetGUIID(8503);
///     m_dropTarget.SetNotifyParameters(this, nullptr);
///     ...
///     if (auto content = CTrellisOleDropTarget::GetDropData(event)) ...
class CTrellisOleDropTarget : public CTrellisDropTarget
{
public:
    /// Decides the action of a drag over the window; null accepts every drag as a copy.
    using AcceptanceTest = std::function<Qt::DropAction()>;

    CTrellisOleDropTarget() = default;

    /// The window told of drops, and the optional acceptance test.
    void SetNotifyParameters(QObject* notifyWindow, AcceptanceTest acceptanceTest);
    void SetGUIID(unsigned int identifier) { m_identifier = identifier; }
    unsigned int GetGUIID() const { return m_identifier; }

    /// The content of the drop a "CTrellisOleDropTarget_ItemDropped" message tells of; the caller
    /// owns it. Null for any other event, or when the content was taken already.
    static std::unique_ptr<TWLEXT_CLIPBOARDCONTENT> GetDropData(QEvent* message);

protected:
    Qt::DropAction OnDragOver(const QMimeData& data, Qt::KeyboardModifiers modifiers) override;
    void OnDrop(const QMimeData& data) override;

private:
    QPointer<QObject> m_notifyWindow;
    AcceptanceTest m_acceptanceTest;
    unsigned int m_identifier = 0;
};
