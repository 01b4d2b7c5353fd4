/*
 * Supplies the fixed text of the About window: the program name, the version from the build's
 * KVR_PROGRAM_VERSION macro, the licence, and the libraries with the versions reported at run
 * time.
 */
#include "AboutContent.h"

#include <QtGlobal>
#include <curl/curl.h>

namespace kvr {

std::string AboutProgramName()
{
    return "Kelvora";
}

std::string AboutProgramVersion()
{
    return KVR_PROGRAM_VERSION;
}

std::string AboutLicence()
{
    return "Copyright (C) 2026 Tarnwell. All rights reserved.\n"
           "Kelvora may be used free of charge by one person on their own computers. It is given as it "
           "is, without any warranty, to the extent the law allows.";
}

std::vector<KVR_ABOUT_LIBRARY> AboutLibraries()
{
    // Asks the libcurl loaded in this process for its version. If no version comes back, the table
    // shows "unknown".
    const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
    // qVersion() gives the version of the Qt loaded at run time.
    return {
        {"Qt", qVersion(), "windows, settings, sounds"},
        {"libcurl", curl != nullptr && curl->version != nullptr ? curl->version : "unknown",
         "web updates and downloads"},
    };
}

} // namespace kvr
