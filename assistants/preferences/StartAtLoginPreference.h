#pragma once

class QWidget;

/// Stores whether Kelvora starts when the user logs in and makes the desktop do so at once (its
/// autostart entry is written or removed). When the entry cannot be changed, the setting keeps its
/// previous value, the user is told (message box owned by parent) and the result is false.
bool KVR_ChangeStartAtLogin(bool enabled, QWidget* parent);
