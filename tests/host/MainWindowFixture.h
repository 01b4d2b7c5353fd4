#pragma once

#include "HostTestSupport.h"
#include "MessageDialog.h"
#include "core/EventDatabaseFixture.h"
#include "mainwindow/SponsorPage.h"
#include "platform/LocalTime.h"
#include "support/LoopbackHttpServer.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace kvr::test {

/// Installs the recording test assistant (tests/host/assistant/RecordingAssistant.cpp, built as
/// KVR_TEST_ASSISTANT_FILE) in the program directory root under an assistant's base name; returns
/// the installed file.
inline std::filesystem::path InstallRecordingAssistant(const std::filesystem::path& root,
                                                       const std::string& baseName)
{
    const std::filesystem::path installed = root / ("lib" + baseName + ".so");
    std::filesystem::copy_file(KVR_TEST_ASSISTANT_FILE, installed);
    return installed;
}

/// What the recording assistants of the program directory root have logged, line by line.
inline std::vector<std::string> RecordingAssistantLog(const std::filesystem::path& root)
{
    std::istringstream text(ReadFile(root / "assistant.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

/// The world of a main window under test: a data root with the global database, empty settings, a
/// fixed clock in Paris, a news page that never reaches outside the machine, and the messages the
/// user would have seen (answered from answers, OK when none is left).
class MainWindowFixture : public EventDatabaseFixture
{
protected:
    MainWindowFixture()
    {
        CSponsorPage::SetRemotePageForTesting(RefusedUrl("/_webframes/index.html"));
        Trellis_SetMessageDialogHandlerForTesting([this](const TRELLIS_MESSAGE& message) {
            messages.push_back(message.text);
            const int answer = answers.empty() ? TRELLIS_IDOK : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            return answer;
        });
    }
    ~MainWindowFixture() override
    {
        Trellis_SetMessageDialogHandlerForTesting({});
        CSponsorPage::SetRemotePageForTesting({});
    }

    std::filesystem::path Install(const std::string& baseName) const
    {
        return InstallRecordingAssistant(root().path(), baseName);
    }
    std::vector<std::string> AssistantLog() const { return RecordingAssistantLog(root().path()); }

    const ScopedTimeZone zone{"Europe/Paris"};
    const ScopedFixedTime now{kvr::MakeLocalTime(2026, 12, 12, 10, 30, 0)};
    ScopedEmptySettings settings;
    std::vector<std::string> messages;
    std::vector<int> answers;
};

} // namespace kvr::test
