#pragma once

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace kvr::test {

/// A QApplication for the tests of one executable, created before the first test and destroyed
/// after the last. Register it once per test file that needs widgets:
///
///     const auto* const guiApplication = testing::AddGlobalTestEnvironment(new GuiTestApplication);
///
/// Several registrations in one executable share the first application.
class GuiTestApplication : public testing::Environment
{
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
            m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_application.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "kelvora-tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

} // namespace kvr::test
