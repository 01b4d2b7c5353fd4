// The About library as the host sees it: loaded through the real loader from a program
// directory, its window shown offscreen.

#include "eventassistant/LoadedAssistantFixture.h"
#include "support/GuiTestApplication.h"
#include "support/OpenedUrls.h"

#include <QLabel>
#include <QTreeWidget>
#include <curl/curl.h>

namespace {

// Registered at static initialisation, so the GUI application exists before any fixture of this
// file is built.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

class AboutTest : public kvr::test::LoadedAssistantFixture
{
protected:
    AboutTest() : LoadedAssistantFixture(KVR_ABOUT_FILE, KVR_ABOUT_LIBRARY) {}
    // A test that has already let the library go finds it unloaded and skips the hide export,
    // which can only be resolved from a loaded library.
    ~AboutTest() override
    {
        if (m_library->IsLoaded())
            KVR_RESOLVE_EXPORT(*m_library, KVR_HideAboutDialog)();
        m_library->Release();
    }

    QWidget* Show()
    {
        KVR_RESOLVE_EXPORT(*m_library, KVR_ShowAboutDialog)(m_slot, &host);
        // The window is found afterwards by its title among the visible top-level widgets.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowTitle() == QStringLiteral("About Kelvora"))
                return widget;
        }
        ADD_FAILURE() << "no About window";
        return nullptr;
    }
};

TEST_F(AboutTest, ShowsTheVersionAndTheLibrariesThisProcessRunsOn)
{
    QWidget* window = Show();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Find<QLabel>(*window, "programVersion")->text(),
              QStringLiteral("Version " KVR_PROGRAM_VERSION));
    EXPECT_FALSE(Find<QLabel>(*window, "licence")->text().isEmpty());

    auto* libraries = Find<QTreeWidget>(*window, "libraries");
    ASSERT_EQ(libraries->topLevelItemCount(), 2);
    EXPECT_EQ(libraries->topLevelItem(0)->text(0), QStringLiteral("Qt"));
    // The expected versions come from the Qt and libcurl this process actually runs on, not from
    // fixed strings.
    EXPECT_EQ(libraries->topLevelItem(0)->text(1), QString::fromLatin1(qVersion()));
    EXPECT_EQ(libraries->topLevelItem(1)->text(0), QStringLiteral("libcurl"));
    EXPECT_EQ(libraries->topLevelItem(1)->text(1),
              QString::fromLatin1(curl_version_info(CURLVERSION_NOW)->version));
}

TEST_F(AboutTest, TheLinkOpensTheHelpAndClosingLetsTheLibraryGo)
{
    std::filesystem::create_directory(root().path() / "Help");
    kvr::test::WriteFile(root().path() / "Help" / "index.html", "<html></html>");
    const kvr::test::OpenedUrls opened({QStringLiteral("file")});
    QWidget* window = Show();
    ASSERT_NE(window, nullptr);
    // Emitting the signal directly replaces a click; the opened URL must lead to the
    // Help/index.html written into the program directory above.
    Q_EMIT Find<QLabel>(*window, "helpLink")->linkActivated(QStringLiteral("help"));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_TRUE(opened.urls[0].endsWith(QStringLiteral("/Help/index.html"))) << opened.urls[0].toStdString();

    QTest::keyClick(window, Qt::Key_Escape);
    // Escape closes the window with its deletion deferred; flushing DeferredDelete events lets the
    // unload message reach the host before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host.Names(), (std::vector<std::string>{kvr::UnloadDLLMessageName}));
    // Once the fixture's own reference is released too, the library file is no longer loaded.
    m_library->Release();
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(m_libraryFile));
}

} // namespace
