/*
 * Routes a window's drag events to the virtual hooks OnDragEnter, OnDragOver and OnDrop through an
 * event filter on the window or its viewport. Register first revokes any earlier registration.
 * Both widgets are held by QPointer, so a deleted window leaves null pointers, which Revoke
 * tolerates. At the drop OnDragOver is asked again, so a refusal the hook decides still holds at
 * the last moment.
 */
#include "TrellisDropTarget.h"

#include "ClipboardData.h"
#include "MessageDialog.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMetaObject>

namespace {

// The action to report: the one wanted when the source allows it, else what the source proposed.
Qt::DropAction Allowed(Qt::DropAction wanted, const QDropEvent& event)
{
    // Example: the hook wants a move but the source offers only a copy, so the source's proposed
    // action is reported instead.
    return event.possibleActions().testFlag(wanted) ? wanted : event.proposedAction();
}

std::string Megabytes(std::int64_t bytes)
{
    // Example: 3,670,016 bytes give "3.5 MB", always with one decimal.
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1).toStdString() + " MB";
}

} // namespace

CTrellisDropTarget::~CTrellisDropTarget()
{
    Revoke();
}

void CTrellisDropTarget::Register(QWidget* window)
{
    Revoke();
    m_window = window;
    // A scrolling window (a list) receives its drags on its viewport.
    auto* scrollArea = qobject_cast<QAbstractScrollArea*>(window);
    // In a scrolling view the viewport, not the scroll area, receives the drag events, so both the
    // accept flag and the filter go there.
    m_receiver = scrollArea != nullptr ? scrollArea->viewport() : window;
    m_receiver->setAcceptDrops(true);
    m_receiver->installEventFilter(this);
}

void CTrellisDropTarget::Revoke()
{
    if (m_receiver) {
        m_receiver->removeEventFilter(this);
        m_receiver->setAcceptDrops(false);
    }
    m_receiver = nullptr;
    m_window = nullptr;
}

QWidget* CTrellisDropTarget::GetWindow() const
{
    return m_window;
}

Qt::DropAction CTrellisDropTarget::OnDragEnter(const QMimeData& data, Qt::KeyboardModifiers modifiers)
{
    return OnDragOver(data, modifiers);
}

void CTrellisDropTarget::RefuseTooLarge(std::int64_t size)
{
    // Shown after the drop has returned: the program the data came from waits for the drop to end.
    QMetaObject::invokeMethod(
        this,
        [this, size] {
            // Because the call is queued with this as context, the dialog appears on a later turn
            // of the event loop, and Qt drops the call if the target is deleted first. The limit
            // is printed in whole megabytes, rounded down.
            Trellis_MessageDialog("The dropped data is too large (" + Megabytes(size) +
                                      ").  Kelvora takes drops of up to " +
                                      std::to_string(TRELLIS_MAX_CLIPBOARD_CONTENT / (1024 * 1024)) + " MB.",
                                  "Warning", TRELLIS_MB_OK | TRELLIS_MB_ICONEXCLAMATION, m_window);
        },
        Qt::QueuedConnection);
}

bool CTrellisDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other object pass through untouched, including the window itself when its
    // viewport is the receiver.
    if (watched != m_receiver)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move can share this cast because QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const Qt::DropAction action = event->type() == QEvent::DragEnter
                                          ? OnDragEnter(*drag->mimeData(), drag->modifiers())
                                          : OnDragOver(*drag->mimeData(), drag->modifiers());
        if (action == Qt::IgnoreAction) {
            drag->ignore();
        } else {
            drag->setDropAction(Allowed(action, *drag));
            drag->accept();
        }
        // Returning true consumes the event, so the widget's own drag handling never runs.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const Qt::DropAction action = OnDragOver(*drop->mimeData(), drop->modifiers());
        if (action == Qt::IgnoreAction) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Allowed(action, *drop));
        drop->accept();
        OnDrop(*drop->mimeData());
        return true;
    }
    case QEvent::DragLeave:
        // Leaves are consumed as well; nothing is kept between enter and leave that would need
        // undoing.
        return true;
    default:
        return false;
    }
}
