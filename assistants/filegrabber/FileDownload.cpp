/*
 * Streams one URL into a reserved file: RunDownload reserves the file and gives the session a
 * FileReceiver, which writes each body chunk to disk and sends throttled progress reports. It then
 * decides Completed or Failed from the answer, the receiver's own failure flag and whether the
 * file could be finished.
 */
#include "FileDownload.h"

#include "DownloadFile.h"
#include "DownloadName.h"
#include "UrlResolution.h"
#include "webupdate/InternetSession.h"

namespace kvr::filegrabber {
namespace {

using Clock = std::chrono::steady_clock;

// Writes the body to the file and tells how far it has come.
class FileReceiver : public CKVRBodyReceiver
{
public:
    FileReceiver(CDownloadFile& file, std::int64_t sizeLimit, std::chrono::milliseconds progressInterval,
                 const DownloadReporter& report)
        : m_file(file), m_sizeLimit(sizeLimit), m_progressInterval(progressInterval), m_report(report)
    {}

    bool BeginBody(const CKVRHttpFile& answer) override
    {
        // An announced length over the limit is refused before any byte is written; an unannounced
        // one counts as 0 here and is checked chunk by chunk instead.
        if (answer.IsErrorAnswer() || IsOverLimit(answer.contentLength.value_or(0)))
            return Fail();
        m_total = answer.contentLength;
        return true;
    }

    bool ReceiveBody(const char* bytes, std::size_t count) override
    {
        // Counted before writing, so the limit check covers the chunk about to be written.
        m_received += static_cast<std::int64_t>(count);
        if (IsOverLimit(m_received) || !m_file.Write(bytes, count))
            return Fail();
        const Clock::time_point now = Clock::now();
        if (now - m_lastReport >= m_progressInterval) {
            const std::chrono::duration<double> elapsed = now - m_lastReport;
            // Bytes since the last report over the time since it: 1,000,000 bytes in 0.5 s gives
            // 2,000,000 bytes per second.
            const double speed = static_cast<double>(m_received - m_lastReceived) / elapsed.count();
            m_report(DownloadStatus::Downloading, {m_received, m_total, speed});
            m_lastReport = now;
            m_lastReceived = m_received;
        }
        return true;
    }

    bool HasFailed() const { return m_failed; }

private:
    bool IsOverLimit(std::int64_t size) const { return m_sizeLimit > 0 && size > m_sizeLimit; }
    bool Fail()
    {
        m_failed = true;
        return false;
    }

    CDownloadFile& m_file;
    const std::int64_t m_sizeLimit;
    const std::chrono::milliseconds m_progressInterval;
    const DownloadReporter& m_report;
    std::optional<std::int64_t> m_total;
    std::int64_t m_received = 0;
    std::int64_t m_lastReceived = 0;
    // Starts at construction, so the first progress report comes at least one interval after the
    // receiver is made.
    Clock::time_point m_lastReport = Clock::now();
    bool m_failed = false;
};

} // namespace

DownloadStatus RunDownload(const DownloadJob& job, CKVRInternetSession& session,
                           std::chrono::milliseconds progressInterval, const DownloadReporter& report)
{
    const std::unique_ptr<CDownloadFile> file =
        CDownloadFile::Reserve(job.directory, DownloadFileName(job.url));
    // No Downloading report is sent when the name cannot be reserved.
    if (file == nullptr)
        return DownloadStatus::Failed;
    report(DownloadStatus::Downloading, {});
    FileReceiver receiver(*file, job.sizeLimit, progressInterval, report);
    const std::unique_ptr<CKVRHttpFile> answer = session.OpenURL(EncodeForTransfer(job.url), receiver);
    session.Close();
    const bool received =
        answer != nullptr && !answer->IsErrorAnswer() && !answer->bodyBroken && !receiver.HasFailed();
    // Finish runs only when the transfer succeeded in every respect.
    return received && file->Finish() ? DownloadStatus::Completed : DownloadStatus::Failed;
}

} // namespace kvr::filegrabber
