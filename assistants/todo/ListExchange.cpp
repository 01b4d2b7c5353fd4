#include "ListExchange.h"

#include "ListFileFormat.h"
#include "database/DatabaseFiles.h"
#include "platform/SafeFileWrite.h"
#include "platform/TextNoCase.h"

#include <QString>
#include <filesystem>

namespace kvr::tasklow {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t\r\n\v\f";
constexpr std::string_view TodoTxtDoneMark = "x ";

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// A text as HTML: its characters escaped, and bytes that are not UTF-8 shown as replacement marks
// so that the page is UTF-8 throughout. (Not the lossless crossing of TextBytes.h: the bytes it
// keeps would leave the page as question marks.)
std::string Html(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toHtmlEscaped()
        .toUtf8()
        .toStdString();
}

std::string TextExport(const TaskSnapshot& tasks)
{
    std::string bytes;
    for (const Task& task : tasks)
        bytes.append(task.checked ? "(X) " : "( ) ").append(task.text).append("\r\n");
    return bytes;
}

std::string HtmlExport(std::string_view listName, const TaskSnapshot& tasks)
{
    std::string bytes = "<html>\r\n<meta charset=\"utf-8\">\r\n<header>\r\n";
    bytes.append("<title>").append(Html(listName)).append("</title>\r\n");
    bytes.append("</header>\r\n<body>\r\n<ul>\r\n");
    for (const Task& task : tasks)
        bytes.append("<li>")
            .append(task.checked ? "(x) " : "( &nbsp;) ")
            .append(Html(task.text))
            .append("</li>\r\n");
    bytes.append("</ul>\r\n</body>\r\n</html>\r\n");
    return bytes;
}

std::string TodoTxtExport(const TaskSnapshot& tasks)
{
    std::string bytes;
    for (const Task& task : tasks) {
        if (task.checked)
            bytes.append(TodoTxtDoneMark);
        bytes.append(task.text).append("\n");
    }
    return bytes;
}

} // namespace

ExchangeFormat ExportFormatFor(std::string_view fileName, bool todoTxtChosen)
{
    if (EndsWithNoCase(fileName, ".html"))
        return ExchangeFormat::Html;
    return todoTxtChosen ? ExchangeFormat::TodoTxt : ExchangeFormat::Text;
}

std::string FormatExport(ExchangeFormat format, std::string_view listName, const TaskSnapshot& tasks)
{
    switch (format) {
    case ExchangeFormat::Html:
        return HtmlExport(listName, tasks);
    case ExchangeFormat::TodoTxt:
        return TodoTxtExport(tasks);
    case ExchangeFormat::Text:
        break;
    }
    return TextExport(tasks);
}

TaskSnapshot ParseImport(ExchangeFormat format, std::string_view bytes)
{
    TaskSnapshot tasks;
    ForEachLine(bytes, [&](std::string_view line) {
        // A byte order mark is skipped like a blank at the start of every line, not only of the
        // file: a text that began with one would begin the next export, whose import would take
        // it for the file's mark and lose it (tools that mark a marked file leave two).
        line = Trimmed(line);
        while (line.starts_with(ByteOrderMark))
            line = Trimmed(line.substr(ByteOrderMark.size()));
        if (line.empty())
            return;
        const bool done = format == ExchangeFormat::TodoTxt && line.starts_with(TodoTxtDoneMark);
        if (done)
            line.remove_prefix(TodoTxtDoneMark.size());
        tasks.push_back({done, std::string(line)});
    });
    return tasks;
}

ImportStatus ReadImportFile(const std::string& path, ExchangeFormat format, TaskSnapshot& tasks)
{
    tasks.clear();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > MaxImportFileSize)
        return ImportStatus::TooLarge;
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return ImportStatus::CannotOpen;
    tasks = ParseImport(format, bytes);
    return ImportStatus::Read;
}

bool WriteExportFile(const std::string& path, ExchangeFormat format, std::string_view listName,
                     const TaskSnapshot& tasks)
{
    return ReplaceFileWithBytes(path, FormatExport(format, listName, tasks));
}

} // namespace kvr::tasklow
