#pragma once

#include <string>
#include <vector>

class QWidget;

/// Delete the events of the given names from the global database and save the kind. A name that
/// is not found, is locked or cannot be deleted stays; one message (owned by parent) lists all
/// such names. A failed save is reported too; nothing is rolled back. Callers check the shown
/// notices themselves before they offer a deletion.

void KVR_DeletePrograms(const std::vector<std::string>& names, QWidget* parent);
void KVR_DeleteReminders(const std::vector<std::string>& names, QWidget* parent);
void KVR_DeleteWebUpdates(const std::vector<std::string>& names, QWidget* parent);
