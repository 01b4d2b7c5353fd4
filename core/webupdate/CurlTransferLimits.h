#pragma once

#include "webupdate/TransferLimits.h"

#include <curl/curl.h>

namespace kvr {

/// Sets the limits on a libcurl easy handle, for every transfer made with it.
inline void ApplyTransferLimits(CURL* curl, const TransferLimits& limits)
{
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    // Below one byte per second for the stall time.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stallTime.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTime.count()));
}

} // namespace kvr
