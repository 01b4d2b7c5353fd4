/*
 * Lets a drop target hand dropped data to a notify window. SetNotifyParameters sets who hears of a
 * drop and how drags are judged. OnDrop reads the data within the clipboard limit and posts it,
 * and the receiver takes the data back out with GetDropData.
 */
#include "TrellisOleDropTarget.h"

#include "MessageNames.h"

void CTrellisOleDropTarget::SetNotifyParameters(QObject* notifyWindow, AcceptanceTest acceptanceTest)
{
    m_notifyWindow = notifyWindow;
    m_acceptanceTest = std::move(acceptanceTest);
}

std::unique_ptr<TWLEXT_CLIPBOARDCONTENT> CTrellisOleDropTarget::GetDropData(QEvent* message)
{
    auto* dropped = dynamic_cast<CTrellisDropDataMessage*>(message);
    return dropped != nullptr ? dropped->TakePayload() : nullptr;
}

Qt::DropAction CTrellisOleDropTarget::OnDragOver(const QMimeData&, Qt::KeyboardModifiers)
{
    // With no acceptance test set, every drag is accepted as a copy.
    return m_acceptanceTest ? m_acceptanceTest() : Qt::CopyAction;
}

void CTrellisOleDropTarget::OnDrop(const QMimeData& data)
{
    auto content = std::make_unique<TWLEXT_CLIPBOARDCONTENT>();
    std::int64_t size = 0;
    switch (Trellis_ReadMimeData(data, *content, TRELLIS_MAX_CLIPBOARD_CONTENT, &size)) {
    case TRELLIS_READRESULT::NOFORMAT:
        return;
    case TRELLIS_READRESULT::TOOLARGE:
        RefuseTooLarge(size);
        return;
    case TRELLIS_READRESULT::READ:
        // Ownership of the content travels with the message. The word parameter carries this
        // target and the long parameter its identifier, so a window with several targets can tell
        // which one received the drop.
        kvr::PostPayload(m_notifyWindow.data(), kvr::RegisterMessage(kvr::ItemDroppedMessageName),
                         std::move(content), reinterpret_cast<kvr::MessageWParam>(this),
                         static_cast<kvr::MessageLParam>(m_identifier));
        return;
    }
}
