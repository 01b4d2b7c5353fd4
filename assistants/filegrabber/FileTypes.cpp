/*
 * Gives the File Type column's label for an address: FileTypeKey reduces the URL to its last
 * segment's extension or to a marker key, and FileTypeLabel looks that key up in a fixed table,
 * ignoring case, falling back to a generic Other label.
 */
#include "FileTypes.h"

#include "UrlResolution.h"
#include "platform/TextNoCase.h"

namespace kvr::filegrabber {
namespace {

struct FileType
{
    const char* key;
    const char* label;
};

// The two marker keys are listed so that they get labels; "$ERROR$" is not, so it yields "Other (
// $ERROR$ )".
constexpr FileType fileTypes[] = {
    {"htm", "Web Page ( HTM )"},
    {"html", "Web Page ( HTML )"},
    {"shtm", "Web Page ( SHTM )"},
    {"shtml", "Web Page ( SHTML )"},
    {"asp", "Web Page ( ASP )"},
    {"cgi", "Web Page ( CGI )"},
    {"php", "Web Page ( PHP )"},
    {"xml", "Web Page ( XML )"},
    {"bmp", "Image ( BMP )"},
    {"jpg", "Image ( JPG )"},
    {"jpeg", "Image ( JPEG )"},
    {"gif", "Image ( GIF )"},
    {"png", "Image ( PNG )"},
    {"avi", "Video ( AVI )"},
    {"wmv", "Video ( WMV )"},
    {"mpg", "Video ( MPG )"},
    {"mpeg", "Video ( MPEG )"},
    {"mov", "Video ( MOV )"},
    {"mid", "Audio ( MID )"},
    {"midi", "Audio ( MIDI )"},
    {"wav", "Audio ( WAV )"},
    {"mp3", "Audio ( MP3 )"},
    {"com", "Program ( COM )"},
    {"exe", "Program ( EXE )"},
    {"zip", "Archive ( ZIP )"},
    {"ace", "Archive ( ACE )"},
    {"tar", "Archive ( TAR )"},
    {"txt", "Text Document ( TXT )"},
    {"pdf", "Acrobat Reader  ( PDF )"},
    {"ram", "Real Player ( RAM )"},
    {"rm", "Real Player ( RM )"},
    {"ra", "Real Player ( RA )"},
    {"ppt", "PointPoint Presentation ( PPT )"},
    {"xls", "Excel Worksheet ( XLS )"},
    {"doc", "Word Document ( DOC )"},
    {"$WEBPAGE$", "Web Page ( Unknown )"},
    {"$WEBPAGE_DIR$", "Web Page ( Root Directory )"},
};

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        // Only ASCII letters change; other bytes, such as UTF-8 sequences, pass as they are.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

} // namespace

std::string FileTypeKey(std::string_view url)
{
    const UrlParts parts = SplitUrl(url);
    // An empty host counts like a missing one.
    if (!parts.scheme || !parts.authority || parts.authority->empty())
        return "$ERROR$";
    const std::string_view path = parts.path;
    if (path.empty() || path.ends_with('/'))
        return "$WEBPAGE_DIR$";
    // The key comes from the last dot of the last segment only: "/v1.2/pack.tar.gz" gives "gz",
    // "/v1.2/readme" gives "$WEBPAGE$", and "/readme." gives an empty key, labelled "Other (  )".
    const std::string_view lastSegment = path.substr(path.rfind('/') + 1);
    const std::size_t dot = lastSegment.rfind('.');
    if (dot == std::string_view::npos)
        return "$WEBPAGE$";
    return std::string(lastSegment.substr(dot + 1));
}

std::string FileTypeLabel(std::string_view key)
{
    for (const FileType& type : fileTypes) {
        // The first match in table order wins.
        if (kvr::EqualsNoCase(key, type.key))
            return type.label;
    }
    return "Other ( " + UpperCase(key) + " )";
}

std::string FileTypeOf(std::string_view url)
{
    return FileTypeLabel(FileTypeKey(url));
}

} // namespace kvr::filegrabber
