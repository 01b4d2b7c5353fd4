#pragma once

#include "EventAssistantFixture.h"
#include "operations/AssistantExports.h"
#include "operations/AssistantLibrary.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <filesystem>
#include <optional>

namespace kvr::test {

/// An event assistant's library as the host has it: copied into the program directory under its
/// base name and loaded through the real loader, in the world of EventAssistantFixture. The
/// controls of its windows are found by object name.
class LoadedAssistantFixture : public EventAssistantFixture
{
protected:
    /// builtFile: the library the build made; baseName: its name in the program directory.
    LoadedAssistantFixture(const std::filesystem::path& builtFile, const char* baseName)
        : m_libraryFile(root().path() / ("lib" + std::string(baseName) + ".so"))
    {
        std::filesystem::copy_file(builtFile, m_libraryFile);
        m_library.emplace(baseName);
        EXPECT_TRUE(m_library->IsLoaded()) << m_library->GetError();
    }

    template <typename T>
    static T* Find(const QWidget& parent, const char* name)
    {
        T* child = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void Type(const QWidget& dialog, const char* field, const std::string& text)
    {
        Find<QLineEdit>(dialog, field)->setText(QString::fromStdString(text));
    }
    static void Click(const QWidget& parent, const char* button)
    {
        Find<QPushButton>(parent, button)->click();
    }
    static bool IsEnabled(const QWidget& parent, const char* button)
    {
        return Find<QPushButton>(parent, button)->isEnabled();
    }
    static QAction* MenuCommand(QMenu& menu, const char* text)
    {
        for (QAction* action : menu.actions()) {
            if (action->text() == QString::fromLatin1(text))
                return action;
        }
        ADD_FAILURE() << text;
        return nullptr;
    }

    const std::filesystem::path m_libraryFile;
    std::optional<CKVRAssistantLibrary> m_library;
    int m_slotObject = 0;
    KVR_MODULESLOT* const m_slot = reinterpret_cast<KVR_MODULESLOT*>(&m_slotObject);
};

} // namespace kvr::test
