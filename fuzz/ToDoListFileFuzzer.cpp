// To-do list files and the files a list is imported from, as they come from disk. Whatever the
// bytes: a list file's tasks hold no line feed and are written and read back as the same tasks; an
// import gives only non-empty tasks, and a todo.txt export of what it read reads back the same; an
// HTML export of any tasks and list name is UTF-8 with every text escaped.

#include "FuzzSupport.h"
#include "ListExchange.h"
#include "ListFileFormat.h"

#include <QByteArray>
#include <QString>
#include <algorithm>

namespace {

using kvr::fuzz::Check;
using namespace kvr::tasklow;

bool IsUtf8(const std::string& bytes)
{
    const QByteArray text = QByteArray::fromStdString(bytes);
    return QString::fromUtf8(text).toUtf8() == text;
}

std::size_t TagCount(const std::string& page)
{
    return static_cast<std::size_t>(std::count(page.begin(), page.end(), '<'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = kvr::fuzz::AsText(data, size);

    const TaskSnapshot tasks = ParseListFile(bytes);
    for (const Task& task : tasks)
        Check(task.text.find('\n') == std::string::npos, "no line feed in a task of a list file");
    const std::string written = FormatListFile(tasks);
    Check(ParseListFile(written) == tasks, "a list file written reads back as the same tasks");

    for (const ExchangeFormat format : {ExchangeFormat::Text, ExchangeFormat::TodoTxt}) {
        const TaskSnapshot imported = ParseImport(format, bytes);
        for (const Task& task : imported) {
            Check(!task.text.empty() && task.text.find('\n') == std::string::npos,
                  "an imported task has a text of one line");
            Check(!task.checked || format == ExchangeFormat::TodoTxt, "only todo.txt marks tasks done");
        }
        if (format == ExchangeFormat::TodoTxt)
            Check(ParseImport(format, FormatExport(format, "", imported)) == imported,
                  "a todo.txt export reads back as the tasks it holds");
    }

    // The list name is the input's first line, cut at 64 bytes.
    const std::string_view listName = bytes.substr(0, std::min(bytes.find('\n'), std::size_t{64}));
    const std::string page = FormatExport(ExchangeFormat::Html, listName, tasks);
    Check(IsUtf8(page), "an HTML export is UTF-8");
    Check(TagCount(page) == TagCount(FormatExport(ExchangeFormat::Html, "", TaskSnapshot(tasks.size()))),
          "every text in an HTML export is escaped");
    return 0;
}
