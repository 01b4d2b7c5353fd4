#pragma once

#include <string>

class QWidget;

/// Turns a web address dropped on a window into a new web update: fetches the page (under a wait
/// cursor, and for at most 15 seconds) to take its title as the name (the address itself when
/// there is none or the page does not come in time), prepares a web update of that name and
/// address that runs every day at the current time, and opens the web update assistant's edit
/// dialog (owned by parent) on it, where the user finishes and saves it. When the assistant
/// library or its exports cannot be found nothing is shown. ignored is neither read nor written.
/// Always returns true.
bool KVR_ProcessURLDropped(const std::string& url, std::string& ignored, QWidget* parent);
