// A to-do list of 1,000 tasks: each change written to its file, and the memory the undo history
// holds after 10,000 changes.

#include "TaskList.h"
#include "UndoHistory.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <random>
#include <string>

namespace {

using kvr::tasklow::TaskList;
using kvr::tasklow::TaskSnapshot;

constexpr std::size_t TaskCount = 1000;
constexpr int ChangeCount = 10000;

/// A folder for list files under base, removed at the end of the program.
class BenchmarkFolder
{
public:
    explicit BenchmarkFolder(const std::filesystem::path& base)
    {
        std::string pattern = (base / "tasklow-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_path = pattern;
    }
    ~BenchmarkFolder() { std::filesystem::remove_all(m_path); }
    BenchmarkFolder(const BenchmarkFolder&) = delete;
    BenchmarkFolder& operator=(const BenchmarkFolder&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// In the current directory (a build folder, on the disk a program directory would be on), for the
// time of a save.
const BenchmarkFolder diskFolder(std::filesystem::current_path());
// In memory where the system has it, for the memory benchmark: there the 10,000 saves are not the
// question.
const BenchmarkFolder memoryFolder(std::filesystem::is_directory("/dev/shm")
                                       ? std::filesystem::path("/dev/shm")
                                       : std::filesystem::temp_directory_path());

// A list of 1,000 tasks of about forty characters, a third of them done.
std::string ListFile()
{
    std::string bytes;
    for (std::size_t i = 0; i < TaskCount; ++i)
        bytes += (i % 3 == 0 ? "1," : "0,") + std::string("Call the plumber about the kitchen tap ") +
                 std::to_string(i) + "\r\n";
    return bytes;
}

void LoadList(TaskList& list, const std::string& path)
{
    std::ofstream(path, std::ios::binary) << ListFile();
    if (!list.Load(path))
        std::abort();
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// One check-box click on a 1,000-task list: the step recorded and the whole list written through
// a temporary file synced to disk and renamed over the old one.
void BM_CheckBoxChangeSavesTheList(benchmark::State& state)
{
    TaskList list;
    LoadList(list, diskFolder.File("Check.txt"));
    std::size_t row = 0;
    for (auto _ : state) {
        const bool checked = !list.GetTasks()[row].checked;
        if (list.SetChecked(row, checked) != kvr::tasklow::ChangeResult::Saved)
            state.SkipWithError("the list could not be saved");
        row = (row + 7) % TaskCount;
    }
}
BENCHMARK(BM_CheckBoxChangeSavesTheList)->Unit(benchmark::kMillisecond);

// 10,000 changes of every kind on a 1,000-task list, then undoing as far as the history goes: the
// heap the history holds afterwards. Drags from one end of the list to the other are among them.
void BM_TenThousandChangesWithUndo(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TaskList list;
        LoadList(list, memoryFolder.File("Changes.txt"));
        std::mt19937 random(12);
        const std::size_t before = HeapInUse();
        state.ResumeTiming();

        for (int change = 0; change < ChangeCount; ++change) {
            const std::size_t size = list.GetTasks().size();
            const std::size_t row = random() % size;
            switch (change % 5) {
            case 0:
                list.SetChecked(row, !list.GetTasks()[row].checked);
                break;
            case 1:
                list.SetText(row, "Edited task number " + std::to_string(change));
                break;
            case 2:
                list.Move(0, size - 1);
                break;
            case 3:
                list.Insert(row, "Inserted task number " + std::to_string(change));
                break;
            case 4:
                list.Remove(row);
                break;
            }
        }
        state.PauseTiming();
        const std::size_t held = HeapInUse() - before;
        state.counters["undo steps"] = static_cast<double>(list.GetHistory().GetUndoDepth());
        state.counters["held MiB"] = static_cast<double>(held) / (1024.0 * 1024.0);
        int undone = 0;
        while (list.Undo() == kvr::tasklow::ChangeResult::Saved)
            ++undone;
        state.counters["undone"] = undone;
        state.counters["held after undo MiB"] = static_cast<double>(HeapInUse() - before) / (1024.0 * 1024.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TenThousandChangesWithUndo)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
