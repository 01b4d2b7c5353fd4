#pragma once

#include "ClipboardFormats.h"
#include "CopyholtBuffer.h"

#include <QEvent>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>

class QObject;

/// One change of the system clipboard as the buffers take it.
struct CClipboardChange
{
    enum class Origin
    {
        OTHER, ///< another program, or the clipboard as it was found
        OWN,   ///< a copy the assistant made itself
    };

    Origin origin = Origin::OTHER;
    CCopyholtBuffer buffer;
};

/// Turns clipboard snapshots into buffers on a worker thread of its own, so that decoding and
/// encoding pictures never holds up the user-interface thread. Changes come out in the order they
/// went in, each posted to the receiver as a kvr::PayloadMessage<CClipboardChange> of the given
/// type; changes that need no reading (Pass) keep their place behind the reads before them.
class CClipboardReader
{
public:
    CClipboardReader(QObject* receiver, QEvent::Type messageType);
    /// Finishes the snapshot in hand, drops the rest and joins the thread: nothing of it runs
    /// afterwards.
    ~CClipboardReader();
    CClipboardReader(const CClipboardReader&) = delete;
    CClipboardReader& operator=(const CClipboardReader&) = delete;

    void Read(CClipboardSnapshot snapshot);
    void Pass(CClipboardChange change);

private:
    using Job = std::variant<CClipboardSnapshot, CClipboardChange>;

    void Enqueue(Job job);
    void Run();

    QObject* m_receiver;
    QEvent::Type m_messageType;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};
