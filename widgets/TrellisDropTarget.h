#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>

class QMimeData;
class QWidget;

/// What the drop targets of the widget library have in common: they receive the drags and drops
/// over one window and decide, through the hooks below, which drop action they take. Drops come
/// from other programs as well as from this one, on the user-interface thread.
class CTrellisDropTarget : public QObject
{
public:
    ~CTrellisDropTarget() override;

    /// Receives the drags and drops over window (over its viewport when it scrolls, as lists do)
    /// until Revoke, or until the window or the target goes. A target serves one window.
    void Register(QWidget* window);
    void Revoke();
    QWidget* GetWindow() const;

protected:
    CTrellisDropTarget() = default;

    /// The action a drag entering the window gets; Qt::IgnoreAction refuses it. By default the
    /// same as OnDragOver.
    virtual Qt::DropAction OnDragEnter(const QMimeData& data, Qt::KeyboardModifiers modifiers);
    /// The action a drag moving over the window gets; Qt::IgnoreAction refuses it (and the drop).
    virtual Qt::DropAction OnDragOver(const QMimeData& data, Qt::KeyboardModifiers modifiers) = 0;
    /// The data was dropped with an action OnDragOver accepted.
    virtual void OnDrop(const QMimeData& data) = 0;

    /// Tells the user, once the drop has finished, that a drop of size bytes was too large to take.
    void RefuseTooLarge(std::int64_t size);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_receiver;
};
