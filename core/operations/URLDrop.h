#pragma once

#include "events/KVREventWebUpdate.h"
#include "webupdate/TransferLimits.h"

#include <string>

class QWidget;
struct TWLEXT_INTERNET_SESSION;

/// Turns a web address dropped on a window into a new web update: fetches the page (under a wait
/// cursor, and for at most 15 seconds) to take its title as the name (the address itself when
/// there is none or the page does not come in time), prepares a web update of that name and
/// address that runs every day at the current time, and opens the web update assistant's edit
/// dialog (owned by parent) on it, where the user finishes and saves it. When the assistant
/// library or its exports cannot be found nothing is shown. ignored is neither read nor written.
/// Always returns true.
bool KVR_ProcessURLDropped(const std::string& url, std::string& ignored, QWidget* parent);

/// The steps of KVR_ProcessURLDropped, for a window that fetches the page off the user-interface
/// thread:

/// The time limits of the page fetch that names a dropped address (at most 15 seconds).
kvr::TransferLimits KVR_GetDroppedURLTransferLimits();
/// The name of the web update made from a dropped address: the page's title (line breaks made
/// blanks), or the address itself when the page cannot be fetched or has no title. Fetches on
/// session, which another thread may cancel; blocks its caller meanwhile.
std::string KVR_GetDroppedURLName(const std::string& url, TWLEXT_INTERNET_SESSION& session);
/// The web update a dropped address becomes: of that name and address, every day at the
/// current time.
CKVREventWebUpdate KVR_MakeDroppedWebUpdate(const std::string& url, const std::string& name);
