// The Debian package of this build, made with cpack, unpacked into a temporary root as dpkg would
// install it, and its program started there offscreen by a user who cannot write to it. Needs the
// whole build (the package holds every installed target) and dpkg-deb.

#include "startup/SingleInstance.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The user the program runs as when the tests run as root: root may write anywhere.
constexpr uid_t unprivilegedUser = 65534;
constexpr int commandTimeoutMs = 120'000;

class CoreApplication : public testing::Environment
{
public:
    void SetUp() override { m_application = std::make_unique<QCoreApplication>(m_argc, m_argv); }
    void TearDown() override { m_application.reset(); }

private:
    int m_argc = 1;
    char m_name[12] = "PackageTest";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_application;
};

const auto* const application = testing::AddGlobalTestEnvironment(new CoreApplication);

// Runs a command to its end; its standard output, or a failure with everything it printed.
std::string Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(commandTimeoutMs);
    const QByteArray output = process.readAllStandardOutput();
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << " " << arguments.join(u' ').toStdString() << " failed:\n"
        << output.toStdString() << process.readAllStandardError().toStdString();
    return output.toStdString();
}

// Gives path and everything below it to the user the program runs as.
void GiveToProgramUser(const fs::path& path)
{
    if (geteuid() != 0)
        return;
    ASSERT_EQ(chown(path.c_str(), unprivilegedUser, unprivilegedUser), 0) << path;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
        ASSERT_EQ(lchown(entry.path().c_str(), unprivilegedUser, unprivilegedUser), 0) << entry.path();
}

// The package is made and unpacked once for all tests of this file.
class PackageTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_work = std::make_unique<kvr::test::TemporaryDirectory>();
        // Readable by the program's user, who must reach the unpacked root and its home below.
        fs::permissions(s_work->path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
        const fs::path output = s_work->path() / "cpack";
        Output(QStringLiteral(KVR_CPACK_COMMAND),
               {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                QStringLiteral(KVR_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                QString::fromStdString(output.string())});
        for (const fs::directory_entry& entry : fs::directory_iterator(output))
            if (entry.path().extension() == ".deb")
                s_package = entry.path();
        if (!s_package.empty())
            Output(QStringLiteral("dpkg-deb"),
                   {QStringLiteral("-x"), QString::fromStdString(s_package.string()),
                    QString::fromStdString(Root().string())});
    }
    static void TearDownTestSuite() { s_work.reset(); }

    void SetUp() override { ASSERT_FALSE(s_package.empty()) << "cpack made no package"; }

    static fs::path Root() { return s_work->path() / "root"; }
    static fs::path ProgramDirectory() { return Root() / "usr" / "lib" / "kelvora"; }

    static std::string Field(const char* name)
    {
        std::string value = Output(
            QStringLiteral("dpkg-deb"),
            {QStringLiteral("-f"), QString::fromStdString(s_package.string()), QString::fromLatin1(name)});
        while (!value.empty() && value.back() == '\n')
            value.pop_back();
        return value;
    }

    static inline std::unique_ptr<kvr::test::TemporaryDirectory> s_work;
    static inline fs::path s_package;
};

TEST_F(PackageTest, InstallsTheProgramItsLibrariesAndDataUnderUsrWithItsDependencies)
{
    EXPECT_EQ(Field("Package"), "kelvora");
    const std::string depends = Field("Depends");
    for (const char* dependency : {"libqt6widgets6", "libqt6multimedia6", "libqt6svg6", "libqt6network6",
                                   "libcurl4", "qt6-qpa-plugins"})
        EXPECT_NE(depends.find(dependency), std::string::npos) << dependency << " missing from: " << depends;

    for (const char* file :
         {"Kelvora", "libBasalt.so", "libTrellis.so", "libDawnstep.so", "Media/UpdateNotice - Default.wav",
          "WebFrameData/index.html", "Help/index.html", "Help/main-window.html", "Help/style.css"})
        EXPECT_TRUE(fs::is_regular_file(ProgramDirectory() / file)) << file;
    for (const char* directory : {"Categories", "WebUpdateDownload", "Startholm", "Nudgeway", "Watchcombe"})
        EXPECT_TRUE(fs::is_directory(ProgramDirectory() / directory)) << directory;
    EXPECT_EQ(fs::read_symlink(Root() / "usr" / "bin" / "kelvora"), "../lib/kelvora/Kelvora");
    EXPECT_TRUE(fs::is_regular_file(Root() / "usr/share/icons/hicolor/scalable/apps/kelvora.svg"));

    const std::string entry = kvr::test::ReadFile(Root() / "usr/share/applications/kelvora.desktop");
    EXPECT_NE(entry.find("\nExec=/usr/lib/kelvora/Kelvora\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=kelvora\n"), std::string::npos) << entry;
}

TEST_F(PackageTest, InstalledProgramMakesTheUsersOwnDataAndEndsInOrderOnTerminate)
{
    const fs::path home = s_work->path() / "home";
    const fs::path runtime = home / "runtime";
    fs::create_directories(home / ".config" / "Tarnwell");
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    // Past the first-run dialog, as after a first start.
    kvr::test::WriteFile(home / ".config/Tarnwell/Kelvora.conf", "[General]\nFirstExecution=0\n");
    GiveToProgramUser(home);
    // As another user sees it: not writable. Root writes anywhere, so the program runs as nobody
    // then; any other user loses the permission for the run.
    const struct ReadOnlyProgramDirectory
    {
        ReadOnlyProgramDirectory() { Set(fs::perm_options::remove); }
        ~ReadOnlyProgramDirectory() { Set(fs::perm_options::add); }
        static void Set(fs::perm_options option)
        {
            if (geteuid() != 0)
                fs::permissions(ProgramDirectory(), fs::perms::owner_write, option);
        }
    } readOnly;

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A sanitizer build's program needs the options its tests run with (suppressions of Qt's own).
    for (const char* variable : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
        if (qEnvironmentVariableIsSet(variable))
            environment.insert(QString::fromLatin1(variable), qEnvironmentVariable(variable));
    }
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       QString::fromStdString((home / ".config").string()));
    environment.insert(QStringLiteral("XDG_DATA_HOME"),
                       QString::fromStdString((home / ".local/share").string()));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QString::fromStdString((home / ".cache").string()));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
    // The news page must not reach outside the machine: every web request goes to a closed port.
    const QString proxy = QString::fromStdString(kvr::test::RefusedUrl(""));
    for (const char* variable : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        environment.insert(QString::fromLatin1(variable), proxy);

    QProcess kelvora;
    kelvora.setProcessEnvironment(environment);
    kelvora.setWorkingDirectory(QString::fromStdString(home.string()));
    // Started through the command in /usr/bin, as from a terminal.
    const QString command = QString::fromStdString((Root() / "usr/bin/kelvora").string());
    if (geteuid() == 0)
        kelvora.start(QStringLiteral("setpriv"),
                      {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                       QStringLiteral("--clear-groups"), QStringLiteral("--"), command});
    else
        kelvora.start(command);
    ASSERT_TRUE(kelvora.waitForStarted());

    const fs::path data = home / ".local/share/Kelvora";
    const fs::path lockFile = runtime / CKVRSingleInstance::LockFilePath().section(u'/', -1).toStdString();
    const bool started = QTest::qWaitFor(
        [&] {
            return kelvora.state() == QProcess::NotRunning ||
                   (fs::exists(data / "Watchcombe/default.kvrwebupdate") && fs::exists(lockFile));
        },
        60'000);
    ASSERT_TRUE(started && kelvora.state() == QProcess::Running)
        << "Kelvora did not get as far as its databases:\n"
        << kelvora.readAllStandardError().toStdString();

    // The user's data root, laid out from the shipped tree; nothing written beside the program.
    EXPECT_EQ(kvr::test::ReadFile(data / "Media/UpdateNotice - Default.wav"),
              kvr::test::ReadFile(ProgramDirectory() / "Media/UpdateNotice - Default.wav"));
    EXPECT_TRUE(fs::is_regular_file(data / "WebFrameData/index.html"));
    for (const char* file : {"Startholm/default.kvrprogram", "Nudgeway/default.kvrreminder"}) {
        EXPECT_TRUE(fs::is_regular_file(data / file)) << file;
        EXPECT_FALSE(fs::exists(ProgramDirectory() / file)) << file;
    }
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);

    // A logout: SIGTERM ends it as "Exit" does, with its lock given back.
    kelvora.terminate();
    ASSERT_TRUE(kelvora.waitForFinished(30'000));
    EXPECT_EQ(kelvora.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kelvora.exitCode(), 0) << kelvora.readAllStandardError().toStdString();
    EXPECT_FALSE(fs::exists(lockFile));
}

} // namespace
