#include "cli/json_writer.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

std::string jsonQuoted(std::string_view text)
{
    std::string out;
    appendJsonString(out, text);
    return out;
}

struct StringCase {
    const char *name;
    std::string in;
    std::string out;
};

TEST(JsonString, EscapesAndReplaces)
{
    const std::string fffd = "\xEF\xBF\xBD";
    const StringCase cases[] = {
        {"plain", "1633", "\"1633\""},
        {"blank", " ", "\" \""},
        {"empty", "", "\"\""},
        {"Cyrillic kept", "Малий трансформатор", "\"Малий трансформатор\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line breaks and tab", "a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        {"other control characters", std::string("\x01\x1F\0x", 4), "\"\\u0001\\u001f\\u0000x\""},
        {"four-byte sequence kept", "\xF0\x9F\x8E\xB8", "\"\xF0\x9F\x8E\xB8\""},
        {"lone continuation byte", "a\x80z", "\"a" + fffd + "z\""},
        {"Latin-1 byte", "\xE9", "\"" + fffd + "\""},
        {"overlong two-byte form", "\xC0\xAF", "\"" + fffd + fffd + "\""},
        {"overlong three-byte form", "\xE0\x80\xAF", "\"" + fffd + fffd + fffd + "\""},
        {"surrogate", "\xED\xA0\x80", "\"" + fffd + fffd + fffd + "\""},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\"" + fffd + fffd + fffd + fffd + "\""},
        {"cut sequence at the end", "ok\xD0", "\"ok" + fffd + "\""},
        {"cut sequence before ASCII", "\xE2\x82x", "\"" + fffd + fffd + "x\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jsonQuoted(c.in), c.out) << c.name;
}

TEST(JsonString, AnyBytesGiveValidJson)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    all += "\xD0\x9C\xF0\x9F";
    std::string text = "{\"k\": ";
    appendJsonString(text, all);
    text += "}";
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QString value = doc.object().value("k").toString();
    EXPECT_EQ(value.left(128), QString::fromLatin1(all.substr(0, 128).c_str(), 128));
    EXPECT_TRUE(value.endsWith(QString::fromUtf8("М") + QChar(0xFFFD) + QChar(0xFFFD)));
}

TEST(JsonWriter, WritesNestedObjectsWithNullsAndNumbers)
{
    JsonWriter json;
    json.beginObject();
    json.key("a").beginObject().key("x").value(std::string_view("1")).key("n").value(7LL).endObject();
    json.key("b").null();
    json.key("c").value(std::optional<std::string>());
    json.key("d").value(std::optional<std::string>("Д"));
    json.endObject();
    EXPECT_EQ(json.text(), "{\"a\": {\"x\": \"1\", \"n\": 7}, \"b\": null, \"c\": null, \"d\": \"Д\"}");
}

TEST(JsonWriter, WritesArraysOfObjectsAndBooleans)
{
    JsonWriter json;
    json.beginObject();
    json.key("e").beginArray().endArray();
    json.key("l").beginArray();
    json.item().value(std::string_view("P"));
    json.item().beginObject().key("t").boolean(true).key("f").boolean(false).endObject();
    json.item().beginArray().item().number(0.5).endArray();
    json.endArray();
    json.key("z").value(1LL);
    json.endObject();
    EXPECT_EQ(json.text(), "{\"e\": [], \"l\": [\"P\", {\"t\": true, \"f\": false}, [0.5]], \"z\": 1}");
}

} // namespace

namespace {

TEST(JsonNumber10, TenSignificantDigitsWithoutNoise)
{
    const std::pair<double, const char *> cases[] = {
        {0, "0"},
        {15000, "15000"},
        {0.153, "0.153"},
        {370.8543, "370.8543"},
        {55.185300000000005, "55.1853"},
        {35.804740439446405, "35.80474044"},
        {26526.70513453409, "26526.70513"},
        {-0.5571949422042545, "-0.5571949422"},
        {9.99999999996, "10"},
        {0.000001, "0.000001"},
        {1e-7, "1e-07"},
        {123456789012345.0, "123456789000000"},
        {1e15, "1e+15"},
        {std::nan(""), "null"},
    };
    for (const auto &[value, text] : cases) {
        std::string out;
        appendJsonNumber10(out, value);
        EXPECT_EQ(out, text) << value;
    }
    // Random values over the plain range read back within half a unit of the tenth digit.
    std::uint64_t state = 88172645463325252ULL;
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const double value =
            std::ldexp(static_cast<double>(state >> 11), -53) * std::pow(10.0, static_cast<int>(state % 21) - 6);
        if (value < 1e-6 || value >= 1e15)
            continue;
        std::string out;
        appendJsonNumber10(out, value);
        const double back = std::stod(out);
        EXPECT_NEAR(back, value, value * 5.0000001e-10) << out;
        EXPECT_LE(out.size(), 24u) << out;
    }
}

} // namespace
