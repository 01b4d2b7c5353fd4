// A copy between two programs on a real X server: the test starts its own Xvfb on a free display,
// and a second process (ClipboardOwner) owns the clipboard, as another program would. Without
// Xvfb the tests are skipped with a message.

#include "ClipboardBuffers.h"
#include "ClipboardTestData.h"
#include "host/HostTestSupport.h"
#include "support/GuiTestApplication.h"

#include <QClipboard>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts Xvfb before the application exists and points the process (and the programs it starts)
// at it; stops it after the application has gone.
class XvfbEnvironment : public testing::Environment
{
public:
    static bool Running() { return problem().empty() && server() > 0; }
    static const std::string& Problem() { return problem(); }

    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            problem() =
                "Xvfb is not installed (Debian package xvfb): a copy between two programs needs an X server";
            return;
        }
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            problem() = "no pipe to learn Xvfb's display";
            return;
        }
        server() = fork();
        if (server() == 0) {
            // Xvfb picks a free display itself and writes its number to the pipe.
            close(pipeEnds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            const std::string descriptor = std::to_string(pipeEnds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "800x600x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        std::string display;
        pollfd readable{pipeEnds[0], POLLIN, 0};
        char character = 0;
        while (poll(&readable, 1, 10000) > 0 && read(pipeEnds[0], &character, 1) == 1 && character != '\n')
            display += character;
        close(pipeEnds[0]);
        if (display.empty()) {
            problem() = "Xvfb did not start";
            return;
        }
        setenv("DISPLAY", (":" + display).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    void TearDown() override
    {
        if (server() > 0) {
            kill(server(), SIGTERM);
            waitpid(server(), nullptr, 0);
        }
    }

private:
    static pid_t& server()
    {
        static pid_t pid = 0;
        return pid;
    }
    static std::string& problem()
    {
        static std::string text;
        return text;
    }
};

// Registered before the application, so the application is made on the X server.
const auto* const xvfb = testing::AddGlobalTestEnvironment(new XvfbEnvironment);
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Rows = std::vector<std::string>;

// The other program, owning the clipboard until it is destroyed.
class OtherProgram
{
public:
    explicit OtherProgram(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(KVR_CLIPBOARD_OWNER_FILE), arguments);
        m_ready = QTest::qWaitFor([this] { return m_process.canReadLine(); }, 20000) &&
                  m_process.readLine().trimmed() == "ready";
    }
    ~OtherProgram()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool IsReady() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

// What a program pastes: the clipboard's text as another process reads it. The wait serves our
// side of the copy while it reads.
QString PastedInAnotherProgram()
{
    QProcess paste;
    paste.start(QStringLiteral(KVR_CLIPBOARD_OWNER_FILE), {QStringLiteral("print")});
    if (!QTest::qWaitFor([&paste] { return paste.state() == QProcess::NotRunning; }, 20000))
        return QStringLiteral("(no answer)");
    return QString::fromUtf8(paste.readAllStandardOutput());
}

class ClipboardCrossProcessTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!XvfbEnvironment::Running())
            GTEST_SKIP() << XvfbEnvironment::Problem();
        KVR_SetRegCopyholtAddNewBuffersAutomatically(true);
        buffers = std::make_unique<CClipboardBuffers>(CHistoryLimits{}, [] {});
        buffers->Start();
    }

    Rows Shown() const
    {
        Rows rows;
        for (std::size_t row = 0; row < buffers->GetRowCount(); ++row)
            rows.push_back(buffers->GetBuffer(row)->GetDescription().content);
        return rows;
    }

    bool DefaultShows(const std::string& content) const
    {
        return QTest::qWaitFor([&] { return Shown().front() == content; }, 20000);
    }

    kvr::test::ScopedEmptySettings settings;
    std::unique_ptr<CClipboardBuffers> buffers;
};

TEST_F(ClipboardCrossProcessTest, TextCopiedInAnotherProgramIsKeptAndPastesBackThere)
{
    auto first =
        std::make_unique<OtherProgram>(QStringList{QStringLiteral("text"), QStringLiteral("from afar")});
    ASSERT_TRUE(first->IsReady());
    ASSERT_TRUE(DefaultShows("from afar"));
    EXPECT_FALSE(QGuiApplication::clipboard()->ownsClipboard());

    const OtherProgram second({QStringLiteral("text"), QStringLiteral("second copy")});
    ASSERT_TRUE(second.IsReady());
    ASSERT_TRUE(DefaultShows("second copy"));
    first.reset();
    EXPECT_EQ(Shown(), (Rows{"second copy", "from afar"}));

    ASSERT_TRUE(buffers->CopyToClipboard(1));
    EXPECT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
    EXPECT_EQ(PastedInAnotherProgram(), QStringLiteral("from afar"));
    EXPECT_EQ(Shown(), (Rows{"from afar", "from afar"}));
}

TEST_F(ClipboardCrossProcessTest, APictureFromAnotherProgramIsReadInOneFormat)
{
    const OtherProgram owner({QStringLiteral("picture")});
    ASSERT_TRUE(owner.IsReady());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return buffers->GetBuffer(0)->GetDescription().item == "Image"; }, 20000));

    const TWLEXT_CLIPBOARDCONTENT& content = buffers->GetBuffer(0)->GetContent();
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(content[0].format, TRELLIS_CF_BITMAP);
    EXPECT_TRUE(kvr::test::SamePixels(QImage::fromData(content[0].data, "PNG"), kvr::test::FourColours()));
}

TEST_F(ClipboardCrossProcessTest, APasswordFromAPasswordManagerIsNotKept)
{
    const OtherProgram manager({QStringLiteral("secret"), QStringLiteral("hunter2")});
    ASSERT_TRUE(manager.IsReady());
    ASSERT_TRUE(DefaultShows("Secret"));
    EXPECT_FALSE(buffers->GetBuffer(0)->HasContent());
}

} // namespace
