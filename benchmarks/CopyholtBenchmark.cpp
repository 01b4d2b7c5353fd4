// The clipboard assistant with 1,000 buffers: adding one and filtering by a word, in the buffers
// alone and in the real window (offscreen); and the peak memory of taking in a 50 MB picture.

#include "BufferDescription.h"
#include "BufferSearch.h"
#include "ClipboardBuffers.h"
#include "ClipboardFormats.h"
#include "ClipboardHistory.h"
#include "operations/AssistantExports.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QClipboard>
#include <QLibrary>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

namespace {

constexpr std::size_t bufferCount = 1000;

const char* const words[] = {"invoice", "meeting", "the",     "report",  "budget", "holiday", "draft",
                             "review",  "server",  "release", "contact", "notes",  "agenda",  "quote"};

// An application on the offscreen platform, with a settings store of its own in a temporary
// directory that adds buffers automatically.
QApplication& Application()
{
    static QTemporaryDir settingsDirectory;
    static int argc = 1;
    static char name[] = "CopyholtBenchmark";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto made = std::make_unique<QApplication>(argc, argv);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDirectory.path());
        KVR_RegInitRegistry();
        KVR_SetRegistryKey("CopyholtBenchmark");
        KVR_SetRegCopyholtAddNewBuffersAutomatically(true);
        KVR_SetRegCopyholtHistoryMaxBuffers(static_cast<int>(bufferCount));
        return made;
    }();
    return *application;
}

// A text of a few sentences, different for every number.
std::string Sentence(std::size_t number)
{
    std::mt19937 random(static_cast<unsigned>(number));
    std::string text = "Item " + std::to_string(number) + ":";
    const std::size_t length = 20 + random() % 120;
    for (std::size_t word = 0; word < length; ++word)
        text += std::string(" ") + words[random() % std::size(words)];
    return text;
}

// Text, HTML and now and then a small picture, as a day of copying gives.
CCopyholtBuffer Buffer(std::size_t number)
{
    const std::string text = Sentence(number);
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    if (number % 10 == 3)
        return CCopyholtBuffer(
            {{TRELLIS_CF_BITMAP, "image/png", QByteArray(20000, static_cast<char>(number))}});
    if (number % 4 == 1)
        return CCopyholtBuffer(
            {{TRELLIS_CF_HTML, "text/html", "<p>" + bytes + "</p>"}, {TRELLIS_CF_TEXT, "text/plain", bytes}});
    return CCopyholtBuffer({{TRELLIS_CF_TEXT, "text/plain", bytes}});
}

CClipboardHistory FullHistory()
{
    CClipboardHistory history({bufferCount, std::int64_t{1} << 30});
    for (std::size_t number = 0; number <= bufferCount; ++number)
        history.ClipboardChanged(Buffer(number), true);
    return history;
}

// Adding one: a text snapshot read into a buffer, then the history rule (the oldest goes).
void BM_AddOneTo1000Buffers(benchmark::State& state)
{
    Application();
    CClipboardHistory history = FullHistory();
    std::size_t number = bufferCount + 1;
    for (auto _ : state) {
        CClipboardSnapshot snapshot;
        snapshot.formats.push_back(
            {QStringLiteral("text/plain"), QString::fromStdString(Sentence(number++))});
        history.ClipboardChanged(CCopyholtBuffer(ReadSnapshot(snapshot)), true);
    }
    if (history.GetUserBufferCount() != bufferCount)
        state.SkipWithError("the history did not stay at its bound");
}
BENCHMARK(BM_AddOneTo1000Buffers)->Unit(benchmark::kMicrosecond);

void BM_FilterByAWordOver1000Buffers(benchmark::State& state)
{
    const CClipboardHistory history = FullHistory();
    const CBufferSearch search(QStringLiteral("Budget"));
    std::size_t found = 0;
    for (auto _ : state)
        found = MatchingUserBuffers(history, search).size();
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FilterByAWordOver1000Buffers)->Unit(benchmark::kMicrosecond);

// The real window, loaded from the plug-in, with 1,000 buffers in its list.
class Window
{
public:
    Window() : m_library(QStringLiteral(KVR_COPYHOLT_FILE))
    {
        Application();
        const auto show = reinterpret_cast<decltype(&KVR_ShowClipboardAssist)>(
            m_library.resolve("KVR_ShowClipboardAssist"));
        if (show == nullptr)
            std::abort();
        show(nullptr, nullptr);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowTitle() == QStringLiteral("Clipboard Assistant"))
                m_window = widget;
        }
        for (std::size_t number = 0; number <= bufferCount; ++number)
            Copy(Sentence(number));
    }
    ~Window()
    {
        reinterpret_cast<decltype(&KVR_HideClipboardAssist)>(m_library.resolve("KVR_HideClipboardAssist"))();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    QTreeView* List() const { return m_window->findChild<QTreeView*>(); }
    int Rows() const { return List()->model()->rowCount(); }
    QString TopContent() const { return List()->model()->index(0, 1).data().toString(); }
    QLineEdit* Search() const { return m_window->findChild<QLineEdit*>(); }

    // Copies text as another program does and returns once the list shows it (its preview).
    void Copy(const std::string& text) const
    {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        const QString preview = QString::fromStdString(TextPreview(text));
        while (TopContent() != preview)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    QLibrary m_library;
    QWidget* m_window = nullptr;
};

// One window for the window's benchmarks, closed before the application goes.
const Window& SharedWindow()
{
    static const Window window;
    return window;
}

// From the clipboard's change to the list showing it: the read, the history and the list.
void BM_WindowAddOneTo1000Buffers(benchmark::State& state)
{
    const Window& window = SharedWindow();
    std::size_t number = 2 * bufferCount;
    for (auto _ : state)
        window.Copy(Sentence(number++));
    state.counters["rows"] = window.Rows();
}
BENCHMARK(BM_WindowAddOneTo1000Buffers)->Unit(benchmark::kMicrosecond);

// A word typed in the search box (the list filtered), and the box cleared again (every row back).
void BM_WindowFilterByAWordOver1000Buffers(benchmark::State& state)
{
    const Window& window = SharedWindow();
    for (auto _ : state) {
        window.Search()->setText(QStringLiteral("budget"));
        state.PauseTiming();
        window.Search()->clear();
        state.ResumeTiming();
    }
    window.Search()->setText(QStringLiteral("budget"));
    state.counters["rows"] = window.Rows();
    window.Search()->clear();
}
BENCHMARK(BM_WindowFilterByAWordOver1000Buffers)->Unit(benchmark::kMicrosecond);

void BM_WindowClearTheSearchOver1000Buffers(benchmark::State& state)
{
    const Window& window = SharedWindow();
    for (auto _ : state) {
        state.PauseTiming();
        window.Search()->setText(QStringLiteral("budget"));
        state.ResumeTiming();
        window.Search()->clear();
    }
    state.counters["rows"] = window.Rows();
}
BENCHMARK(BM_WindowClearTheSearchOver1000Buffers)->Unit(benchmark::kMicrosecond);

// The process's resident memory: its peak ("VmHWM") or its present size ("VmRSS"), in bytes.
std::int64_t ResidentBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":"))
            return std::stoll(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A picture of a little over 50 MB of pixels that compresses as a photograph does: smooth shades
// with grain.
QImage Photograph()
{
    constexpr int side = 3620;
    QImage picture(side, side, QImage::Format_ARGB32);
    std::mt19937 random(7);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int grain = static_cast<int>(random() % 9);
            line[x] = qRgb((x * 255 / side + grain) & 0xFF, (y * 255 / side + grain) & 0xFF,
                           ((x + y) * 127 / side + grain) & 0xFF);
        }
    }
    return picture;
}

// A 50 MB picture put on the clipboard by another part of the program, taken into the default
// buffer, then pushed into the history by the next copy. The peak is measured from before the
// picture existed, so it counts the picture itself, its PNG and every copy made on the way.
void BM_TakeInA50MBPicture(benchmark::State& state)
{
    Application();
    double peakRatio = 0; // the largest of the runs
    double pictureMegabytes = 0;
    double pngMegabytes = 0;
    for (auto _ : state) {
        CClipboardBuffers buffers({bufferCount, std::int64_t{1} << 30}, [] {});
        buffers.Start();
        ResetPeakMemory();
        const std::int64_t before = ResidentBytes("VmRSS");
        {
            const QImage picture = Photograph();
            pictureMegabytes = static_cast<double>(picture.sizeInBytes()) / (1 << 20);
            QGuiApplication::clipboard()->setImage(picture);
        }
        while (buffers.GetBuffer(0)->GetDescription().item != "Image")
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QGuiApplication::clipboard()->setText(QStringLiteral("next copy"));
        while (buffers.GetRowCount() < 2)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const std::int64_t peak = ResidentBytes("VmHWM") - before;
        pngMegabytes = static_cast<double>(buffers.GetBuffer(1)->GetSize()) / (1 << 20);
        peakRatio = std::max(peakRatio, static_cast<double>(peak) / (pictureMegabytes * (1 << 20)));
        QGuiApplication::clipboard()->clear();
    }
    state.counters["picture_MB"] = pictureMegabytes;
    state.counters["png_MB"] = pngMegabytes;
    state.counters["peak_over_picture"] = peakRatio;
}
BENCHMARK(BM_TakeInA50MBPicture)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
