#pragma once

#include "TrellisAssistantWindow.h"

/// The About window: the program's name and version, its licence, the libraries it runs on with
/// their versions, and a link to the help pages. It closes with "Close" or Escape.
class CAboutWindow : public CTrellisAssistantWindow
{
public:
    CAboutWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
