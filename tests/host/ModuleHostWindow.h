#pragma once

#include "MessageNames.h"
#include "RegisteredMessages.h"
#include "plugins/ModuleSlots.h"

#include <QWidget>

namespace kvr::test {

/// Stands in for the main window where only the plug-in protocol matters: it owns the module
/// slots and frees the library named by "Kelvora_UnloadDLL".
class ModuleHostWindow : public QWidget
{
public:
    CKVRModuleSlots slots{this};

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == RegisterMessage(UnloadDLLMessageName)) {
            slots.Unload(static_cast<RegisteredMessageEvent*>(event)->wParam());
            return true;
        }
        return QWidget::event(event);
    }
};

} // namespace kvr::test
