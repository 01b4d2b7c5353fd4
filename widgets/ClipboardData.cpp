/*
 * Converts between Qt's MIME data and the suite's numbered clipboard formats. Trellis_ReadMimeData
 * walks the offered MIME types in order, and ReadFormat turns each into zero or more records. It
 * does so through a ContentBuilder that keeps each format once and counts bytes against the size
 * limit. Format numbers come from Trellis_RegisterClipboardFormat, which checks the fixed table
 * first and then a mutex-guarded process-wide map. Trellis_MakeMimeData goes the other way, record
 * by record, so the first record that yields a URI list decides it.
 */
#include "ClipboardData.h"

#include "TextBytes.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <map>
#include <mutex>
#include <string_view>

namespace {

constexpr char TextPlain[] = "text/plain";
constexpr char TextHtml[] = "text/html";
constexpr char UriList[] = "text/uri-list";
constexpr char MozillaUrl[] = "text/x-moz-url";
constexpr char ImagePng[] = "image/png";
constexpr char QtImage[] = "application/x-qt-image";

struct FormatName
{
    const char* name;
    std::uint16_t format;
};

// The names with a fixed number: the suite's own format names and the standard MIME types.
constexpr FormatName fixedFormats[] = {
    {TextPlain, TRELLIS_CF_TEXT},   {ImagePng, TRELLIS_CF_BITMAP},
    {"audio/wav", TRELLIS_CF_WAVE}, {"audio/x-wav", TRELLIS_CF_WAVE},
    {UriList, TRELLIS_CF_HDROP},    {"UniformResourceLocator", TRELLIS_CF_URL},
    {MozillaUrl, TRELLIS_CF_URL},   {"HTML Format", TRELLIS_CF_HTML},
    {TextHtml, TRELLIS_CF_HTML},    {"FileName", TRELLIS_CF_FILENAME},
};

// The map and the next free number change together, so both are read and written only under the
// mutex.
struct FormatRegistry
{
    std::mutex mutex;
    std::map<std::string, std::uint16_t> numbers;
    std::uint32_t next = TRELLIS_CF_FIRSTREGISTERED;
};

FormatRegistry& Registry()
{
    // A function-local static is built once on first use, even when threads race to call it.
    static FormatRegistry registry;
    return registry;
}

bool IsPlainText(std::string_view mimeType)
{
    // Also accepts types with parameters such as "text/plain;charset=utf-8", which are not in the
    // fixed table.
    return mimeType == TextPlain || mimeType.starts_with("text/plain;");
}

// text/x-moz-url is "address\ntitle", in UTF-16 from browsers, in UTF-8 from some other programs.
QString FirstLineOfMozillaUrl(const QByteArray& bytes)
{
    // A NUL byte marks UTF-16; an odd trailing byte is left out by the halving.
    const QString text =
        bytes.contains('\0')
            ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2)
            : QString::fromUtf8(bytes);
    // Only the first line, the address, is kept, without surrounding white space; the title line
    // is dropped.
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

QByteArray ToByteArray(const QString& text)
{
    return QByteArray::fromStdString(kvr::ToBytes(text));
}

QString ToText(const QByteArray& bytes)
{
    return kvr::ToQString(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// A local file's path bytes: the URL's percent-encoded path carries them whatever their encoding.
QByteArray LocalFileBytes(const QUrl& url)
{
    // The encoded path is percent-decoded back to raw bytes, so "/tmp/caf%E9" gives the bytes of
    // /tmp/caf followed by the byte 0xE9.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

QUrl LocalFileUrl(const QByteArray& path)
{
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
}

QByteArray EncodePng(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Collects the formats of one content, each at most once, within the size limit.
class ContentBuilder
{
public:
    ContentBuilder(TWLEXT_CLIPBOARDCONTENT& content, std::int64_t maxSize)
        : m_content(content), m_maxSize(maxSize)
    {}

    bool Has(std::uint16_t format) const { return Trellis_FindClipboardFormat(m_content, format) != nullptr; }
    std::int64_t Total() const { return m_total; }
    /// Whether size more bytes would fit.
    bool Fits(std::int64_t size) const { return m_total + size <= m_maxSize; }

    /// Counts size more bytes; false when they do not fit (the caller stops).
    bool Reserve(std::int64_t size)
    {
        // The bytes are counted even when they overflow, so Total then reports the size that was
        // too large.
        m_total += size;
        return m_total <= m_maxSize;
    }

    /// Adds a format not there yet; false when it does not fit (the caller stops).
    bool Add(std::uint16_t format, const char* mimeType, const QByteArray& data)
    {
        return Add(format, std::string(mimeType), data);
    }
    bool Add(std::uint16_t format, const std::string& mimeType, const QByteArray& data)
    {
        // Format 0 (a name that could not be registered) and a format already present are skipped
        // without counting bytes, and reading goes on.
        if (format == 0 || Has(format))
            return true;
        if (!Reserve(data.size()))
            return false;
        m_content.push_back({format, mimeType, data});
        return true;
    }

private:
    TWLEXT_CLIPBOARDCONTENT& m_content;
    std::int64_t m_maxSize;
    std::int64_t m_total = 0;
};

// Reads one offered MIME type into the content; false when the content grew too large.
bool ReadFormat(const QMimeData& source, const QString& offered, ContentBuilder& content)
{
    const std::string mimeType = offered.toStdString();
    // The first plain-text variant met supplies the text; later ones are passed over.
    if (IsPlainText(mimeType))
        return content.Has(TRELLIS_CF_TEXT) ||
               content.Add(TRELLIS_CF_TEXT, TextPlain, ToByteArray(source.text()));
    if (mimeType == TextHtml)
        return content.Add(TRELLIS_CF_HTML, TextHtml, ToByteArray(source.html()));
    if (mimeType == QtImage) {
        // Qt's own form of any image it can read; the image travels as PNG.
        if (source.hasFormat(QString::fromLatin1(ImagePng)) || content.Has(TRELLIS_CF_BITMAP))
            return true;
        const auto image = qvariant_cast<QImage>(source.imageData());
        if (image.isNull())
            return true;
        // An image too large as pixels is refused before it is encoded.
        if (!content.Fits(image.sizeInBytes()))
            return content.Reserve(image.sizeInBytes());
        return content.Add(TRELLIS_CF_BITMAP, ImagePng, EncodePng(image));
    }
    const QByteArray data = source.data(offered);
    if (mimeType == MozillaUrl) {
        // A link with no address line carries no address.
        const QString address = FirstLineOfMozillaUrl(data);
        return address.isEmpty() || content.Add(TRELLIS_CF_URL, MozillaUrl, ToByteArray(address));
    }
    if (mimeType == UriList) {
        const QList<QUrl> urls = source.urls();
        // Files and addresses are taken from Qt's parsed list, while the file list record keeps
        // the offered bytes unchanged.
        const auto firstFile = std::ranges::find_if(urls, &QUrl::isLocalFile);
        // A line that does not parse as an address is passed over, not taken as an empty one.
        const auto firstAddress =
            std::ranges::find_if(urls, [](const QUrl& url) { return url.isValid() && !url.isLocalFile(); });
        if (firstFile != urls.end() &&
            !(content.Add(TRELLIS_CF_HDROP, UriList, data) &&
              content.Add(TRELLIS_CF_FILENAME, UriList, LocalFileBytes(*firstFile))))
            return false;
        return firstAddress == urls.end() || content.Add(TRELLIS_CF_URL, UriList, firstAddress->toEncoded());
    }
    // Any other type is stored as it came under its registered number; image/png and the audio
    // types land on their fixed numbers here.
    return content.Add(Trellis_RegisterClipboardFormat(mimeType), mimeType, data);
}

} // namespace

std::uint16_t Trellis_RegisterClipboardFormat(const std::string& name)
{
    if (name.empty())
        return 0;
    // Fixed names need no lock, as the table never changes.
    for (const FormatName& fixed : fixedFormats) {
        if (name == fixed.name)
            return fixed.format;
    }
    FormatRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.numbers.find(name);
    if (found != registry.numbers.end())
        return found->second;
    // Numbers run from 0xC100 to 0xFFFF, so 16128 names can be registered; after that every new
    // name gets 0, while names already registered keep theirs.
    if (registry.next > 0xFFFF)
        return 0;
    const auto format = static_cast<std::uint16_t>(registry.next++);
    registry.numbers.emplace(name, format);
    return format;
}

TRELLIS_READRESULT Trellis_ReadMimeData(const QMimeData& source, TWLEXT_CLIPBOARDCONTENT& content,
                                        std::int64_t maxSize, std::int64_t* largeSize)
{
    // The content is emptied first and again on failure, so the caller never sees a partial read.
    content.clear();
    const QStringList offered = source.formats();
    if (offered.isEmpty())
        return TRELLIS_READRESULT::NOFORMAT;
    ContentBuilder builder(content, maxSize);
    for (const QString& mimeType : offered) {
        if (!ReadFormat(source, mimeType, builder)) {
            content.clear();
            if (largeSize != nullptr)
                *largeSize = builder.Total();
            return TRELLIS_READRESULT::TOOLARGE;
        }
    }
    return TRELLIS_READRESULT::READ;
}

std::unique_ptr<QMimeData> Trellis_MakeMimeData(const TWLEXT_CLIPBOARDCONTENT& content)
{
    auto mimeData = std::make_unique<QMimeData>();
    const QString uriList = QString::fromLatin1(UriList);
    for (const TWLEXT_CLIPBOARDDATA& record : content) {
        const QString mimeType = QString::fromStdString(record.mimeType);
        switch (record.format) {
        case TRELLIS_CF_TEXT:
            mimeData->setText(ToText(record.data));
            break;
        case TRELLIS_CF_HTML:
            mimeData->setHtml(ToText(record.data));
            break;
        case TRELLIS_CF_URL:
            // A Mozilla URL goes back as UTF-16 holding the address line only; any other address
            // becomes a URI list unless one is already set.
            if (mimeType == QString::fromLatin1(MozillaUrl)) {
                const QString address = ToText(record.data);
                mimeData->setData(
                    mimeType, QByteArray(reinterpret_cast<const char*>(address.utf16()), address.size() * 2));
            } else if (!mimeData->hasFormat(uriList)) {
                mimeData->setUrls({QUrl::fromEncoded(record.data)});
            }
            break;
        case TRELLIS_CF_FILENAME:
            // A file name becomes a one-file URI list only when no earlier record produced one.
            if (!mimeData->hasFormat(uriList))
                mimeData->setUrls({LocalFileUrl(record.data)});
            break;
        default:
            // A type already set by an earlier record keeps the first record's data.
            if (!mimeData->hasFormat(mimeType))
                mimeData->setData(mimeType, record.data);
            break;
        }
    }
    return mimeData;
}

std::optional<std::string> Trellis_GetFirstDroppedFile(const QMimeData& source)
{
    const QList<QUrl> urls = source.urls();
    const auto firstFile = std::ranges::find_if(urls, &QUrl::isLocalFile);
    if (firstFile == urls.end())
        return std::nullopt;
    // Percent-decoded bytes keep a name that is not UTF-8 as the file system holds it.
    return LocalFileBytes(*firstFile).toStdString();
}

const TWLEXT_CLIPBOARDDATA* Trellis_FindClipboardFormat(const TWLEXT_CLIPBOARDCONTENT& content,
                                                        std::uint16_t format)
{
    // Returns the first record with that number; content built by ContentBuilder holds each number
    // once.
    const auto found = std::ranges::find(content, format, &TWLEXT_CLIPBOARDDATA::format);
    return found != content.end() ? &*found : nullptr;
}
