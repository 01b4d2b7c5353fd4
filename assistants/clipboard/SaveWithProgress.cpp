/*
 * Runs SaveBuffer on a std::thread while a local event loop keeps the window served, and returns
 * the save's result after the thread has joined. A progress dialog with no range appears only
 * after the delay; its Cancel sets an atomic flag that the save is handed.
 */
#include "SaveWithProgress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <thread>

namespace {

constexpr int progressDelayMs = 400;

} // namespace

COPYHOLT_SAVERESULT SaveBufferWithProgress(const CCopyholtBuffer& buffer, COPYHOLT_SAVEKIND kind,
                                           const std::string& path, QWidget* parent)
{
    std::atomic<bool> cancel = false;
    COPYHOLT_SAVERESULT result = COPYHOLT_SAVERESULT::FAILED;
    QEventLoop loop;
    QProgressDialog progress(QStringLiteral("Saving the buffer..."), QStringLiteral("Cancel"), 0, 0, parent);
    progress.setWindowTitle(QStringLiteral("Clipboard Assistant"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressDelayMs);
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&cancel] { cancel = true; });

    // The worker refers to locals by reference, and they remain in scope because the function
    // waits for the loop to quit and then joins.
    std::thread worker([&] {
        result = SaveBuffer(buffer, kind, path, &cancel);
        // Queued, the quit waits in the loop's queue, so it is still delivered when the save ends
        // before loop.exec starts.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return result;
}
