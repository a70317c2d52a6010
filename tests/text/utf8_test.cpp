#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    const char *name;
    std::string bytes;
    bool valid;
};

TEST(Utf8, AcceptsOnlyWellFormedText)
{
    const Utf8Case cases[] = {
        {"empty", "", true},
        {"ascii", "Pout 40", true},
        {"cyrillic", "Лампа Ґ", true},
        {"four_bytes", "\xF0\x9F\x98\x80", true},
        {"highest_code_point", "\xF4\x8F\xBF\xBF", true},
        {"nul_inside", std::string("a\0b", 3), true},
        {"lone_continuation", "\x80", false},
        {"overlong_slash", "\xC0\xAF", false},
        {"overlong_three_bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above_u10ffff", "\xF4\x90\x80\x80", false},
        {"truncated_at_end", "ab\xD0", false},
        {"lead_then_ascii",
         "\xD0"
         "a",
         false},
        {"windows1251_bytes", "\xCB\xE0\xEC\xEF\xE0", false},
        {"five_byte_lead", "\xF8\x88\x80\x80\x80", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text::isValidUtf8(c.bytes), c.valid) << c.name;
}

// The writers of JSON and of messages step through a text by this length: from the byte where
// a sequence starts, and 0 inside one or where a sequence is cut short.
TEST(Utf8, ValidSequenceLengthCountsTheSequenceAtAByte)
{
    const std::string s = "a\xD0\x9B\xF0\x9F\x98\x80\xE2\x88";
    EXPECT_EQ(text::validSequenceLength(s, 0), 1u);
    EXPECT_EQ(text::validSequenceLength(s, 1), 2u);
    EXPECT_EQ(text::validSequenceLength(s, 2), 0u);
    EXPECT_EQ(text::validSequenceLength(s, 3), 4u);
    EXPECT_EQ(text::validSequenceLength(s, 7), 0u);
}

} // namespace
