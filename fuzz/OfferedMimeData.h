#pragma once

#include <QByteArray>
#include <QMap>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <span>
#include <string_view>

namespace kvr::fuzz {

/// MIME data as another program offers it in a drop or on the clipboard: each type's bytes as that
/// program sent them (Qt's own QMimeData would parse a URI list as it is set, which a drop source
/// never does).
class OfferedMimeData : public QMimeData
{
public:
    void Offer(const QString& mimeType, const QByteArray& bytes)
    {
        if (!m_types.contains(mimeType))
            m_types.append(mimeType);
        m_bytes[mimeType] = bytes;
    }

    QStringList formats() const override { return m_types; }
    bool hasFormat(const QString& mimeType) const override { return m_types.contains(mimeType); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        const auto found = m_bytes.find(mimeType);
        return found != m_bytes.end() ? QVariant(*found) : QVariant();
    }

private:
    QStringList m_types;
    QMap<QString, QByteArray> m_bytes;
};

/// Offers the records of input: each a type byte (its number modulo the count of types picks
/// one), a two-byte little-endian length and the data, cut short at the end of the input.
inline void OfferRecords(OfferedMimeData& source, std::string_view input, std::span<const char* const> types)
{
    std::size_t position = 0;
    while (position + 3 <= input.size()) {
        const auto byte = [&input](std::size_t at) {
            return static_cast<std::size_t>(static_cast<unsigned char>(input[at]));
        };
        const char* mimeType = types[byte(position) % types.size()];
        const std::size_t length = std::min<std::size_t>(byte(position + 1) | (byte(position + 2) << 8),
                                                         input.size() - position - 3);
        position += 3;
        source.Offer(QString::fromLatin1(mimeType),
                     QByteArray(input.data() + position, static_cast<qsizetype>(length)));
        position += length;
    }
}

} // namespace kvr::fuzz
