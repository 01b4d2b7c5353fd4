/*
 * Runs one worker thread that takes jobs from a mutex-guarded queue in order. Snapshots are turned
 * into buffers there, ready changes are forwarded as they are, and each result is posted to the
 * receiver as a payload event. Enqueue adds a job and wakes the thread; the destructor sets the
 * stop flag, drops queued jobs and joins the thread.
 */
#include "ClipboardReader.h"

#include "PayloadMessage.h"

// m_thread is declared after every field Run reads, so the thread starts only once those fields
// are set.
CClipboardReader::CClipboardReader(QObject* receiver, QEvent::Type messageType)
    : m_receiver(receiver), m_messageType(messageType), m_thread([this] { Run(); })
{}

CClipboardReader::~CClipboardReader()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_one();
    m_thread.join();
}

void CClipboardReader::Read(CClipboardSnapshot snapshot)
{
    Enqueue(std::move(snapshot));
}

void CClipboardReader::Pass(CClipboardChange change)
{
    Enqueue(std::move(change));
}

void CClipboardReader::Enqueue(Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    // Notifying after the lock is released lets the woken thread take the mutex at once.
    m_wake.notify_one();
}

void CClipboardReader::Run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Stopping is checked before the queue, so a wake on shutdown never starts another
            // job.
            if (m_stopping)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        auto change = std::make_unique<CClipboardChange>();
        if (auto* snapshot = std::get_if<CClipboardSnapshot>(&job))
            change->buffer = CCopyholtBuffer(ReadSnapshot(*snapshot));
        else
            *change = std::move(std::get<CClipboardChange>(job));
        // Posting is safe from here: the receiver joins this thread before it goes.
        kvr::PostPayload(m_receiver, m_messageType, std::move(change));
    }
}
