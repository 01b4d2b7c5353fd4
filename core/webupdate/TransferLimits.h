#pragma once

#include <algorithm>
#include <chrono>

namespace kvr {

/// The time limits of one HTTP transfer. Every limit ends the transfer as a failure; together
/// they bound how long a caller waits, however the server behaves. The defaults are the ones of a
/// web update execution.
struct TransferLimits
{
    /// Time allowed to establish a connection.
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(60);
    /// A transfer that receives less than one byte per second for this long is abandoned, so a
    /// server that accepts the connection and then stays silent is given up early.
    std::chrono::seconds stallTime = std::chrono::seconds(60);
    /// Time allowed for the whole transfer, connection and redirects included: a server that
    /// keeps sending a byte now and then is never silent long enough for the stall time, yet
    /// cannot hold the caller (and a web update's lock) for longer than this.
    std::chrono::milliseconds totalTime = std::chrono::minutes(5);

    bool operator==(const TransferLimits&) const = default;

    /// Each limit the shorter of this one and the cap's.
    TransferLimits CappedAt(const TransferLimits& cap) const
    {
        return {std::min(connectTimeout, cap.connectTimeout), std::min(stallTime, cap.stallTime),
                std::min(totalTime, cap.totalTime)};
    }
};

/// How many HTTP transfers run at once. Transfers beyond the limits wait and start, in the order
/// they came, as running ones end, so a burst of requests never floods a server with connections.
struct ConnectionLimits
{
    /// Transfers at once over all hosts.
    int total = 8;
    /// Transfers at once to one host (its name and port).
    int perHost = 4;

    bool operator==(const ConnectionLimits&) const = default;
};

} // namespace kvr
