// The list file and the import and export formats of the to-do lists.

#include "ListExchange.h"
#include "ListFileFormat.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using kvr::tasklow::ExchangeFormat;
using kvr::tasklow::ImportStatus;
using kvr::tasklow::Task;
using kvr::tasklow::TaskSnapshot;

// One parse case: a label for the failure message, the file's bytes, and the tasks they must give.
struct ListFileCase
{
    const char* what;
    std::string bytes;
    TaskSnapshot tasks;
};

TEST(ListFileFormatTest, ListFileLinesReadAsTasks)
{
    // The cases show the rule. The first character of a line is the flag: 0 means unchecked, and
    // any other character means checked. After the flag and its comma, the rest of the line is the
    // text, taken untouched. Empty lines are dropped, and a line that is only a flag gives an
    // empty text.
    const ListFileCase cases[] = {
        {"CR LF", "1,Buy milk\r\n0,Call Anna\r\n", {{true, "Buy milk"}, {false, "Call Anna"}}},
        {"LF", "1,Buy milk\n0,Call Anna\n", {{true, "Buy milk"}, {false, "Call Anna"}}},
        {"no end on the last line", "0,a\r\n1,b", {{false, "a"}, {true, "b"}}},
        {"empty lines", "\r\n\r\n0,a\r\n\n\n1,b\r\n\r\n", {{false, "a"}, {true, "b"}}},
        {"one character", "0\r\n1\nX", {{false, ""}, {true, ""}, {true, ""}}},
        {"an empty text", "0,\r\n1,\r\n", {{false, ""}, {true, ""}}},
        {"any first character but 0 is checked", "X,rest\r\ny,more\r\n", {{true, "rest"}, {true, "more"}}},
        {"the text as it stands", "0,  a, b ,\r\n0,0,1\r\n", {{false, "  a, b ,"}, {false, "0,1"}}},
        {"bytes that are not UTF-8", "1,caf\xE9\r\n", {{true, "caf\xE9"}}},
        {"an empty file", "", {}},
    };
    for (const ListFileCase& c : cases)
        EXPECT_EQ(kvr::tasklow::ParseListFile(c.bytes), c.tasks) << c.what;
}

TEST(ListFileFormatTest, ListsAreWrittenWithCrLfAndReadBackAsTheyWere)
{
    // Empty texts, a text starting with "0,", and blanks and commas at the ends check that reading
    // gives back exactly what was written.
    const TaskSnapshot tasks = {
        {true, "Buy milk"}, {false, ""}, {true, ""}, {false, "0,1, two"}, {false, " caf\xE9 "}};

    const std::string bytes = kvr::tasklow::FormatListFile(tasks);

    // Every task, the last one too, is flag, comma, text and CR LF.
    EXPECT_EQ(bytes, "1,Buy milk\r\n0,\r\n1,\r\n0,0,1, two\r\n0, caf\xE9 \r\n");
    EXPECT_EQ(kvr::tasklow::ParseListFile(bytes), tasks);
}

TEST(ListFileFormatTest, LineBreaksCannotReachAListFile)
{
    // CR LF, LF and a lone CR are each removed outright, not replaced by a blank.
    EXPECT_EQ(kvr::tasklow::WithoutLineBreaks("a\r\nb\nc\rd"), "abcd");
}

// Holds HTML special characters and a byte that is not UTF-8, used by the escaping and replacement
// checks below.
const TaskSnapshot Exported = {{true, "Buy <milk> & \"eggs\""}, {false, "Call caf\xE9"}};

TEST(ListExchangeTest, ExportsInEachFormat)
{
    // The text format marks tasks with (X) or ( ) and ends lines with CR LF.
    EXPECT_EQ(kvr::tasklow::FormatExport(ExchangeFormat::Text, "Shopping", Exported),
              "(X) Buy <milk> & \"eggs\"\r\n( ) Call caf\xE9\r\n");
    EXPECT_EQ(kvr::tasklow::FormatExport(ExchangeFormat::TodoTxt, "Shopping", Exported),
              "x Buy <milk> & \"eggs\"\nCall caf\xE9\n");
    // Texts and the list name are escaped; a byte that is not UTF-8 shows as a replacement mark,
    // so the page is the UTF-8 it declares.
    EXPECT_EQ(kvr::tasklow::FormatExport(ExchangeFormat::Html, "R&D <new>", Exported),
              "<html>\r\n"
              "<meta charset=\"utf-8\">\r\n"
              "<header>\r\n"
              "<title>R&amp;D &lt;new&gt;</title>\r\n"
              "</header>\r\n"
              "<body>\r\n"
              "<ul>\r\n"
              "<li>(x) Buy &lt;milk&gt; &amp; &quot;eggs&quot;</li>\r\n"
              "<li>( &nbsp;) Call caf\xEF\xBF\xBD</li>\r\n"
              "</ul>\r\n"
              "</body>\r\n"
              "</html>\r\n");
}

TEST(ListExchangeTest, OnlyTheHtmlExtensionExportsHtml)
{
    const struct
    {
        const char* fileName;
        bool todoTxtChosen;
        ExchangeFormat format;
    } cases[] = {
        {"/home/a/list.html", false, ExchangeFormat::Html}, {"LIST.HTML", false, ExchangeFormat::Html},
        {"list.htm", false, ExchangeFormat::Text},          {"list.txt", false, ExchangeFormat::Text},
        {"todo.txt", true, ExchangeFormat::TodoTxt},        {"list.html", true, ExchangeFormat::Html},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvr::tasklow::ExportFormatFor(c.fileName, c.todoTxtChosen), c.format) << c.fileName;
}

TEST(ListExchangeTest, ImportsTrimmedNonEmptyLines)
{
    // The leading bytes do not reach the first task. Lines are trimmed of blanks and tabs, lines
    // holding only blanks are skipped, and a last line with no line end is kept.
    const std::string bytes = "\xEF\xBB\xBF  first  \r\n\r\n\tx second\n   \n(A) third";

    EXPECT_EQ(kvr::tasklow::ParseImport(ExchangeFormat::Text, bytes),
              (TaskSnapshot{{false, "first"}, {false, "x second"}, {false, "(A) third"}}));
    EXPECT_EQ(kvr::tasklow::ParseImport(ExchangeFormat::TodoTxt, bytes),
              (TaskSnapshot{{false, "first"}, {true, "second"}, {false, "(A) third"}}));
    // Only a lower-case x followed by a blank marks a done task.
    EXPECT_EQ(kvr::tasklow::ParseImport(ExchangeFormat::TodoTxt, "x\nX big\nxylophone\n"),
              (TaskSnapshot{{false, "x"}, {false, "X big"}, {false, "xylophone"}}));
}

TEST(ListExchangeTest, TodoTxtExportsImportBackAsTheyWere)
{
    const std::string bytes = kvr::tasklow::FormatExport(ExchangeFormat::TodoTxt, "any", Exported);
    // The round trip holds because export writes "x " only for done tasks and import strips
    // exactly that prefix.
    EXPECT_EQ(kvr::tasklow::ParseImport(ExchangeFormat::TodoTxt, bytes), Exported);
}

TEST(ListExchangeTest, ImportFilesThatCannotBeReadOrAreTooLargeGiveNoTasks)
{
    const kvr::test::TemporaryDirectory directory;
    const std::filesystem::path large = directory.path() / "large.txt";
    kvr::test::WriteFile(large, "a\n");
    // Sizes of MaxImportFileSize plus one and exactly MaxImportFileSize show that the limit is
    // inclusive: a file of the maximum size is still read.
    std::filesystem::resize_file(large, kvr::tasklow::MaxImportFileSize + 1);
    const std::filesystem::path fitting = directory.path() / "fitting.txt";
    kvr::test::WriteFile(fitting, "a\n");
    std::filesystem::resize_file(fitting, kvr::tasklow::MaxImportFileSize);

    // Starts non-empty to show that a failed read clears the output rather than leaving old tasks
    // in it.
    TaskSnapshot tasks{{true, "left over"}};
    EXPECT_EQ(kvr::tasklow::ReadImportFile(directory.file("missing.txt"), ExchangeFormat::Text, tasks),
              ImportStatus::CannotOpen);
    EXPECT_TRUE(tasks.empty());
    // A directory cannot be opened as a file, so it reports CannotOpen rather than a size.
    EXPECT_EQ(kvr::tasklow::ReadImportFile(directory.path().string(), ExchangeFormat::Text, tasks),
              ImportStatus::CannotOpen);
    EXPECT_EQ(kvr::tasklow::ReadImportFile(large.string(), ExchangeFormat::Text, tasks),
              ImportStatus::TooLarge);
    EXPECT_EQ(kvr::tasklow::ReadImportFile(fitting.string(), ExchangeFormat::Text, tasks),
              ImportStatus::Read);
    // Only the first task is checked; the rest of the file is the zero padding that resize_file
    // added.
    EXPECT_EQ(tasks.front(), (Task{false, "a"}));
}

} // namespace
