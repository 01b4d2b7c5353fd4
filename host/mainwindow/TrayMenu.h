#pragma once

#include <functional>

class QMenu;
class QWidget;

/// Builds the tray menu with its images; each command calls onCommand with its identifier
/// (KVR_COMMAND or one of the site links). "Open" is the menu's default item.
QMenu* KVR_CreateTrayMenu(QWidget* parent, const std::function<void(int)>& onCommand);
