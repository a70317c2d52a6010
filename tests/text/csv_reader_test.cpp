#include "text/csv_reader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<text::CsvRecord> readAll(const std::string &text, text::CsvLimits limits = {})
{
    std::istringstream in(text);
    text::CsvReader reader(in, limits);
    std::vector<text::CsvRecord> records;
    while (auto record = reader.next())
        records.push_back(std::move(*record));
    return records;
}

using Rows = std::vector<std::vector<std::string>>;

struct WellFormedCase {
    const char *name;
    std::string text;
    Rows rows;
};

TEST(CsvReader, ReadsWellFormedRecords)
{
    const WellFormedCase cases[] = {
        {"plain", "Pout,Ea\n40,400\n", {{"Pout", "Ea"}, {"40", "400"}}},
        {"no final line break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"CR LF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"quoted decimal comma", "CoreY,CoreH\n\"1,5\",\"4,5\"\n", {{"CoreY", "CoreH"}, {"1,5", "4,5"}}},
        {"doubled quote", "a\n\"say \"\"hi\"\"\"\n", {{"a"}, {"say \"hi\""}}},
        {"line break inside quotes", "a,b\n\"x\ny\",2\n", {{"a", "b"}, {"x\ny", "2"}}},
        {"CR LF inside quotes kept", "a\n\"x\r\ny\"\n", {{"a"}, {"x\r\ny"}}},
        {"empty fields", "a,b,c\n,,\n", {{"a", "b", "c"}, {"", "", ""}}},
        {"trailing comma gives an empty field", "a,b\n1,\n", {{"a", "b"}, {"1", ""}}},
        {"empty lines skipped", "\na\n\n1\n\r\n2\n", {{"a"}, {"1"}, {"2"}}},
        {"quoted empty field is a record", "a\n\"\"\n", {{"a"}, {""}}},
        {"quote inside an unquoted field kept", "a\n1\"5\n", {{"a"}, {"1\"5"}}},
        {"spaces kept", "a\n 40 \n", {{"a"}, {" 40 "}}},
        {"lone CR kept as data", "a\n1\r2\n", {{"a"}, {"1\r2"}}},
        {"empty input", "", {}},
    };
    for (const auto &c : cases) {
        const auto records = readAll(c.text);
        ASSERT_EQ(records.size(), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].fields, c.rows[i]) << c.name << ", record " << i;
            EXPECT_EQ(records[i].problem, "") << c.name << ", record " << i;
        }
    }
}

TEST(CsvReader, NamesTheLineEachRecordStartsOn)
{
    const auto records = readAll("a,b\n\n\"1\n2\",3\n4,5\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].line, 1u);
    EXPECT_EQ(records[1].line, 3u);
    EXPECT_EQ(records[2].line, 5u);
}

TEST(CsvReader, MalformedRecordIsNamedAndReadingGoesOn)
{
    const auto records = readAll("a,b\n\"1,5\"x,2\n3,4\n\"open,5\n");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].fields, (std::vector<std::string>{"1,5x", "2"}));
    EXPECT_NE(records[1].problem, "");
    EXPECT_EQ(records[2].fields, (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(records[2].problem, "");
    // An unclosed quote takes the rest of the file into its field.
    EXPECT_EQ(records[3].fields, (std::vector<std::string>{"open,5\n"}));
    EXPECT_NE(records[3].problem, "");
}

TEST(CsvReader, KeepsLongFieldsAndAnyBytes)
{
    const std::string big(1 << 20, '7');
    const std::string bytes = "\xFF\xFE\x80\x01";
    const auto records = readAll("a,b\n" + big + ",\"" + bytes + "\"\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].fields[0], big);
    EXPECT_EQ(records[1].fields[1], bytes);
}

struct LimitCase {
    const char *name;
    std::string text;
    std::vector<std::string> problems; // of each record, in order
    std::vector<std::size_t> lines;    // where each record starts
};

TEST(CsvReader, RecordsOverALimitAreNamedAndTheNextRecordIsReadAsUsual)
{
    const text::CsvLimits limits{16, 4};
    const LimitCase cases[] = {
        {"exactly the limit, line break included", "123456789012345\n1,2\n", {"", ""}, {1, 2}},
        {"one byte over", "1234567890123456\n1,2\n", {"рядок довший за 16 Б", ""}, {1, 2}},
        {"a row of commas", std::string(1000, ',') + "\n1,2\n", {"рядок довший за 16 Б", ""}, {1, 2}},
        {"a quoted field over lines", "\"1\n2\n3\n4\n5\n6\n7\n8\n9\",x\n1,2\n", {"рядок довший за 16 Б", ""}, {1, 10}},
        {"unclosed quote to the end", "1,2\n\"" + std::string(100, 'x') + "\n", {"", "рядок довший за 16 Б"}, {1, 2}},
        {"four fields", "1,2,3,4\n", {""}, {1}},
        {"five fields", "1,2,3,4,5\n6\n", {"полів у рядку понад 4", ""}, {1, 2}},
    };
    for (const auto &c : cases) {
        const auto records = readAll(c.text, limits);
        ASSERT_EQ(records.size(), c.problems.size()) << c.name;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].problem, c.problems[i]) << c.name << ", record " << i;
            EXPECT_EQ(records[i].line, c.lines[i]) << c.name << ", record " << i;
            EXPECT_LE(records[i].fields.size(), limits.maxFields) << c.name;
            for (const auto &field : records[i].fields)
                EXPECT_LE(field.size(), limits.maxRecordBytes) << c.name;
        }
    }
}

TEST(CsvReader, LimitsNamedInTheLargestWholeUnit)
{
    EXPECT_EQ(readAll(std::string(3000, 'x') + "\n", {2048, 0})[0].problem, "рядок довший за 2 КіБ");
    EXPECT_EQ(readAll(std::string(3 << 20, 'x') + "\n", {2 << 20, 0})[0].problem, "рядок довший за 2 МіБ");
    EXPECT_EQ(readAll(std::string(3000, 'x') + "\n", {1000, 0})[0].problem, "рядок довший за 1000 Б");
}

} // namespace
