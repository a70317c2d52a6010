#include "cli/batch_run.h"

#include "cli/cli_options.h"
#include "json_test_support.h"
#include "tests/support/message_texts.h"
#include "tests/support/worked_case.h"

#include <sstream>

namespace {

struct BatchOutput {
    int status;
    std::vector<std::string> lines;
    std::string err;
};

BatchOutput batch(const std::string &csv, char sep = ',')
{
    std::istringstream in(csv);
    std::ostringstream out, err;
    const int status = runBatch(in, BatchSettings{CoreType::ShShaped, sep}, out, err);
    return {status, splitLines(out.str()), err.str()};
}

const std::string kWorkedHeader = worked::csvHeader() + "\n";
const std::string kWorkedRow = worked::csvRow() + "\n";

TEST(Batch, OneObjectPerRowWhateverTheVerdict)
{
    const BatchOutput o =
        batch(kWorkedHeader + kWorkedRow + worked::csvRow({{"PaMax", "12"}, {"CoreY", "1"}, {"CoreH", "4"}}) + "\n" +
              worked::csvRow({{"M", "0"}, {"CoreY", "1"}, {"CoreH", "4"}}) + "\n");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    ASSERT_EQ(o.lines.size(), 3u);
    const QJsonObject first = parseObject(o.lines[0]);
    EXPECT_EQ(str(first["check"].toObject()["verdict"]), "d");
    EXPECT_EQ(str(first["transformer"].toObject()["outcome"]), "done");
    EXPECT_EQ(str(first["transformer"].toObject()["d1"]), worked::textOf(worked::kShResults, "d1"));
    EXPECT_EQ(str(first["transformer"].toObject()["Ktr"]), worked::textOf(worked::kShResults, "Ktr"));
    EXPECT_EQ(str(parseObject(o.lines[1])["check"].toObject()["verdict"]), "b");
    EXPECT_EQ(str(parseObject(o.lines[1])["check"].toObject()["Label20"]), worked::kRealPower);
    EXPECT_EQ(str(parseObject(o.lines[2])["check"].toObject()["verdict"]), "error");
}

TEST(Batch, MissingColumnsTakeTheirDefaults)
{
    // Only Pout: the tube fields stay "0", so the tube is too weak (row a).
    const BatchOutput o = batch("Pout\n40\n");
    ASSERT_EQ(o.lines.size(), 1u);
    const QJsonObject check = parseObject(o.lines[0])["check"].toObject();
    EXPECT_EQ(str(check["verdict"]), "a");
    EXPECT_EQ(check["beeps"].toInt(), 1);
    EXPECT_EQ(str(check["Efficiency"]), "85");
}

TEST(Batch, ColumnsInAnyOrderWithSpacesAroundNamesAndAByteOrderMark)
{
    std::string header =
        "\xEF\xBB\xBFIz, CoreH ,CoreY,CoreB,CoreA,IaNorm,IaMin,IaMax,UaMin,Ri,PaMax,Uc1,M,Kkd,Rn,Fhigh,Flow,Ea,Pout\n";
    const BatchOutput o = batch(header + "70,4.5,1.5,6,3,60,12,170,80,15000,20,-30,2,85,90,20000,60,400,40\n", '.');
    ASSERT_EQ(o.lines.size(), 1u);
    EXPECT_EQ(str(parseObject(o.lines[0])["transformer"].toObject()["L1"]),
              worked::withSeparator(worked::textOf(worked::kShResults, "L1"), '.'));
    EXPECT_EQ(o.status, 0);
}

TEST(Batch, RaggedAndMalformedRowsAreReportedAndTheBatchGoesOn)
{
    const BatchOutput o = batch(kWorkedHeader + "40,400\n" + kWorkedRow + kWorkedRow.substr(0, kWorkedRow.size() - 1) +
                                ",99\n\"1,5\"x" + kWorkedRow.substr(2) + kWorkedRow);
    EXPECT_EQ(o.status, kBadRowStatus);
    ASSERT_EQ(o.lines.size(), 5u);
    const int badLines[] = {2, 4, 5};
    for (int i : {0, 2, 3}) {
        const QJsonObject bad = parseObject(o.lines[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(bad["check"].isNull());
        EXPECT_TRUE(bad["transformer"].isNull());
        EXPECT_EQ(bad["row"].toInt(), badLines[i == 0 ? 0 : i - 1]);
        EXPECT_FALSE(str(bad["rowError"]).empty());
    }
    for (int i : {1, 4})
        EXPECT_EQ(str(parseObject(o.lines[static_cast<std::size_t>(i)])["transformer"].toObject()["n1"]),
                  worked::textOf(worked::kShResults, "n1"));
    EXPECT_NE(o.err.find("рядок 2:"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("рядок 4:"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("рядок 5:"), std::string::npos) << o.err;
    EXPECT_EQ(splitLines(o.err).size(), 3u) << o.err;
}

TEST(Batch, HugeAndInvalidFieldsGiveTheErrorBoxAndValidJson)
{
    const std::string huge(1 << 20, '9');
    const BatchOutput o =
        batch("Pout,Ea\n" + huge + ",400\n\xFF\xFE,\"\x80\n\"\n" + std::string(1 << 20, 'x') + ",1\n");
    EXPECT_EQ(o.status, 0);
    ASSERT_EQ(o.lines.size(), 3u);
    for (const auto &line : o.lines) {
        const QJsonObject check = parseObject(line)["check"].toObject();
        EXPECT_EQ(str(check["verdict"]), "error");
        EXPECT_EQ(str(check["error"]), texts::kFieldError);
    }
}

TEST(Batch, OverlongRowIsNamedWithItsLineAndTheBatchGoesOn)
{
    // A line of commas, and a line of one field, both over the 2 MiB a row may have.
    const std::string commas(3 << 20, ',');
    const std::string digits(3 << 20, '9');
    const BatchOutput o = batch(kWorkedHeader + kWorkedRow + commas + "\n" + kWorkedRow + digits + "\n" + kWorkedRow);
    EXPECT_EQ(o.status, kBadRowStatus);
    ASSERT_EQ(o.lines.size(), 5u);
    for (const std::size_t row : {1u, 3u}) {
        const QJsonObject bad = parseObject(o.lines[row]);
        EXPECT_TRUE(bad["check"].isNull());
        EXPECT_EQ(bad["row"].toInt(), static_cast<int>(row) + 2);
        EXPECT_EQ(str(bad["rowError"]), "рядок довший за 2 МіБ");
    }
    for (const std::size_t row : {0u, 2u, 4u})
        EXPECT_EQ(str(parseObject(o.lines[row])["transformer"].toObject()["n1"]),
                  worked::textOf(worked::kShResults, "n1"));
    EXPECT_EQ(o.err, "valvorix-calc: рядок 3: рядок довший за 2 МіБ\nvalvorix-calc: рядок 5: рядок довший за 2 МіБ\n");
}

TEST(Batch, RowOfManyShortFieldsIsRefusedBeforeItFillsMemory)
{
    const BatchOutput o = batch(kWorkedHeader + std::string(100000, ',') + "\n" + kWorkedRow);
    ASSERT_EQ(o.lines.size(), 2u);
    EXPECT_EQ(str(parseObject(o.lines[0])["rowError"]), "полів у рядку понад 256");
    EXPECT_EQ(str(parseObject(o.lines[1])["transformer"].toObject()["n1"]), worked::textOf(worked::kShResults, "n1"));
}

TEST(Batch, EmptyInputHasNoRows)
{
    for (const char *csv : {"", "\n\n", "Pout,Ea\n"}) {
        const BatchOutput o = batch(csv);
        EXPECT_EQ(o.status, 0) << csv;
        EXPECT_TRUE(o.lines.empty()) << csv;
    }
}

TEST(Batch, BadHeaderIsAUsageError)
{
    for (const char *csv : {"Pout,Bogus\n1,2\n", "Pout,Pout\n1,2\n", "Pout,\n1,\n", "\"Pout\n"})
        EXPECT_THROW(batch(csv), UsageError) << csv;
    try {
        batch("Pout" + std::string(3 << 20, ' ') + "\n1\n");
        ADD_FAILURE() << "an overlong header was taken";
    } catch (const UsageError &error) {
        EXPECT_STREQ(error.what(), "заголовок CSV: рядок довший за 2 МіБ");
    }
}

} // namespace
