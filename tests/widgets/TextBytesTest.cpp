#include "TextBytes.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

QString Escape(unsigned char byte)
{
    return QString(QChar(static_cast<char16_t>(0xDC00 + byte)));
}

TEST(TextBytesTest, ValidUtf8ReadsAsItsCharactersAndEveryOtherByteAsItsEscape)
{
    const std::vector<std::pair<std::string, QString>> cases{
        {"", QString()},
        {"Backup", QStringLiteral("Backup")},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82", QStringLiteral(u"Café € 🙂")},
        // Latin-1 "é" from an old file.
        {"Caf\xE9", QStringLiteral("Caf") + Escape(0xE9)},
        // A sequence cut short, then more text.
        {"\xE2\x82x", Escape(0xE2) + Escape(0x82) + QStringLiteral("x")},
        // Overlong "/", an encoded surrogate, a value above U+10FFFF.
        {"\xC0\xAF", Escape(0xC0) + Escape(0xAF)},
        {"\xED\xA0\x80", Escape(0xED) + Escape(0xA0) + Escape(0x80)},
        {"\xF4\x90\x80\x80", Escape(0xF4) + Escape(0x90) + Escape(0x80) + Escape(0x80)},
        // The UTF-8 form of an escape itself is not valid UTF-8 either.
        {"\xED\xB3\xA9", Escape(0xED) + Escape(0xB3) + Escape(0xA9)},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(kvr::ToQString(bytes), text) << bytes;
        EXPECT_EQ(kvr::ToBytes(text), bytes) << bytes;
    }
}

TEST(TextBytesTest, EveryByteStringSurvivesTheRoundTrip)
{
    const auto roundTrips = [](const std::string& bytes) {
        return kvr::ToBytes(kvr::ToQString(bytes)) == bytes;
    };
    // Every string of one or two bytes.
    for (int first = 0; first < 256; ++first) {
        ASSERT_TRUE(roundTrips(std::string(1, static_cast<char>(first)))) << first;
        for (int second = 0; second < 256; ++second) {
            const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
            ASSERT_TRUE(roundTrips(bytes)) << first << " " << second;
        }
    }
    // Three and four bytes from the values where the rules of UTF-8 change.
    constexpr std::array<unsigned char, 20> edges{0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                                  0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (const unsigned char a : edges) {
        for (const unsigned char b : edges) {
            for (const unsigned char c : edges) {
                for (const unsigned char d : edges) {
                    const std::string bytes{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                                            static_cast<char>(d)};
                    ASSERT_TRUE(roundTrips(bytes.substr(1))) << bytes.substr(1);
                    ASSERT_TRUE(roundTrips(bytes)) << bytes;
                }
            }
        }
    }
}

TEST(TextBytesTest, TypedTextBecomesItsUtf8)
{
    const QString typed = QStringLiteral(u"Grüße, 東京 🙂");
    EXPECT_EQ(kvr::ToBytes(typed), typed.toUtf8().toStdString());
    // A lone surrogate that stands for no byte has no UTF-8 form: the replacement character.
    EXPECT_EQ(kvr::ToBytes(QString(QChar(char16_t{0xD800})) + QStringLiteral("a")), "\xEF\xBF\xBD"
                                                                                    "a");
    EXPECT_EQ(kvr::ToBytes(QString(QChar(char16_t{0xDC41}))), "\xEF\xBF\xBD");
}

} // namespace
