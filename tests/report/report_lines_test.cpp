#include "report/report_buffer.h"
#include "report/report_error.h"
#include "report/report_file.h"
#include "report/report_lines.h"
#include "report_test_support.h"

#include "calc/stage_check.h"
#include "calc/transformer.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportLines, WorkedCaseGivesTheExpectedFileByteForByte)
{
    TextReportBuffer buffer;
    writeReport(buffer, workedCaseSources(), ',');
    EXPECT_EQ(buffer.lineCount(), 66);
    const QByteArray expected = fixtureBytes("worked_case_report.txt");
    ASSERT_EQ(expected.count("\r\n"), 65);
    EXPECT_EQ(reportFileBytes(buffer.text()), expected);
}

TEST(ReportLines, FiguresOfTheCalculationGiveTheSameFile)
{
    // The worked case through both calculations, their texts put where the windows show them.
    StageCheckInput stageInput;
    stageInput.decimalSeparator = ',';
    stageInput.edits = worked::stageTexts();
    TStageData stage;
    ASSERT_EQ(runStageCheck(stageInput, stage).verdict, StageVerdict::Passed);
    TransformerInput transformerInput;
    transformerInput.decimalSeparator = ',';
    transformerInput.requiredArea = std::string(worked::kRequiredArea);
    transformerInput.edits = worked::coreTexts(',');
    const TransformerResult result = runTransformerCalculation(transformerInput, stage);
    ASSERT_EQ(result.outcome, TransformerOutcome::Done);

    // The captions of the worked case, the figures from the calculation.
    ReportSources s = workedCaseSources();
    for (std::size_t i = 0; i < s.stage.size(); ++i)
        s.stage[i].text = QString::fromStdString(stageInput.edits[i]);
    for (std::size_t i = 0; i < s.core.size(); ++i)
        s.core[i].text = QString::fromStdString(transformerInput.edits[i]);
    s.iz = QString::fromStdString(transformerInput.edits[4]);
    for (const ResultFigureInfo &figure : kResultFigures)
        resultText(s, figure.figure) = QString::fromStdString(result.texts.*figure.text);

    TextReportBuffer buffer;
    writeReport(buffer, s, ',');
    EXPECT_EQ(reportFileBytes(buffer.text()), fixtureBytes("worked_case_report.txt"));
}

TEST(ReportLines, WrittenAndUntouchedPositions)
{
    TextReportBuffer buffer(initialReportText());
    // Mark every line so that an unwritten one keeps its mark.
    for (int i = 0; i < buffer.lineCount(); ++i)
        buffer.writeLine(i, QStringLiteral("#%1").arg(i));
    writeReport(buffer, workedCaseSources(), ',');
    for (int i = 0; i < buffer.lineCount(); ++i) {
        const bool written =
            i <= 2 || (i >= 4 && i <= 36 && i % 2 == 0) || i == 38 || i == 39 || (i >= 40 && i <= 62 && i % 2 == 0);
        EXPECT_EQ(buffer.line(i) == QStringLiteral("#%1").arg(i), !written) << "line " << i;
    }
}

TEST(ReportLines, FieldTextsGoInAsTheWindowsShowThem)
{
    ReportSources s = workedCaseSources();
    s.stage[0].text = "";                                 // an emptied field
    resultText(s, ResultFigure::D1) = "0,2 (виправлено)"; // a figure typed over on the results window
    s.tubeName = "6П3С";                                  // a tube taken from the handbook
    resultText(s, ResultFigure::Rk) = "470";
    TextReportBuffer buffer;
    writeReport(buffer, s, ',');
    EXPECT_EQ(buffer.line(4), QStringLiteral("Pвих, Вт:     "));
    EXPECT_EQ(buffer.line(44), QStringLiteral("d1, мм:       0,2 (виправлено)"));
    EXPECT_EQ(buffer.line(60), QStringLiteral("Rk, Oм:  470  (Ним задається зміщення Uc1)"));
    EXPECT_EQ(buffer.line(62), QStringLiteral("Марка лампи:   6П3С"));
}

TEST(ReportLines, HeadingsAreSixtyThreeCharactersLong)
{
    TextReportBuffer buffer;
    writeReport(buffer, workedCaseSources(), ',');
    for (int i : {0, 1, 2, 39})
        EXPECT_EQ(buffer.line(i).size(), 63) << "line " << i;
}

struct HalvesCase {
    const char *name;
    const char *n1;
    char separator;
    qint64 half;
    const char *line40;
};

void PrintTo(const HalvesCase &c, std::ostream *os)
{
    *os << c.name;
}

class N1Halves : public ::testing::TestWithParam<HalvesCase> {};

TEST_P(N1Halves, HalfRoundsToEvenAndIsWrittenTwice)
{
    const HalvesCase &c = GetParam();
    EXPECT_EQ(n1Half(QString::fromUtf8(c.n1), c.separator), c.half);
    ReportSources s = workedCaseSources();
    resultText(s, ResultFigure::N1) = QString::fromUtf8(c.n1);
    TextReportBuffer buffer;
    writeReport(buffer, s, c.separator);
    EXPECT_EQ(buffer.line(40), QString::fromUtf8(c.line40));
}

INSTANTIATE_TEST_SUITE_P(
    Report, N1Halves,
    ::testing::Values(HalvesCase{"odd_down_to_even", "1633", ',', 816, "n1:           1633   (816+816)"},
                      HalvesCase{"odd_up_to_even", "1635", ',', 818, "n1:           1635   (818+818)"},
                      HalvesCase{"even_exact", "1634", ',', 817, "n1:           1634   (817+817)"},
                      HalvesCase{"even_exact_even_half", "1848", ',', 924, "n1:           1848   (924+924)"},
                      HalvesCase{"one_goes_to_zero", "1", ',', 0, "n1:           1   (0+0)"},
                      HalvesCase{"three_goes_to_two", "3", ',', 2, "n1:           3   (2+2)"},
                      HalvesCase{"negative_tie_to_even", "-3", ',', -2, "n1:           -3   (-2+-2)"},
                      HalvesCase{"typed_with_decimals", "1633,6", ',', 817, "n1:           1633,6   (817+817)"},
                      HalvesCase{"point_separator", "1633.6", '.', 817, "n1:           1633.6   (817+817)"},
                      HalvesCase{"exponent_and_blanks", " 2E3 ", ',', 1000, "n1:            2E3    (1000+1000)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReportLines, NonNumberInN1StopsAfterPosition39)
{
    struct Case {
        const char *text;
        char separator;
    };
    for (const Case c : {Case{"abc", ','}, Case{"", ','}, Case{"1633.5", ','}, Case{"Edit1", '.'}}) {
        // A first report, then the user's notes, then a report with n1 typed over.
        TextReportBuffer buffer;
        ReportSources first = workedCaseSources();
        writeReport(buffer, first, ',');
        const QString oldLine40 = buffer.line(40);
        const QString oldLine42 = buffer.line(42);

        ReportSources second = workedCaseSources();
        second.stage[0].text = "25";
        second.iz = "65";
        resultText(second, ResultFigure::N1) = QString::fromUtf8(c.text);
        resultText(second, ResultFigure::N2) = "999";
        try {
            writeReport(buffer, second, c.separator);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ReportError &e) {
            const QString expected = QStringLiteral("'%1' is not a valid floating point value").arg(c.text);
            EXPECT_EQ(e.text(), expected);
            EXPECT_EQ(e.boxText(), expected + ".");
        }
        EXPECT_EQ(buffer.line(4), QStringLiteral("Pвих, Вт:     25"));
        EXPECT_EQ(buffer.line(38), QStringLiteral("Iz, mA:     65"));
        EXPECT_EQ(buffer.line(39), QStringLiteral("----------------------------------Обрахований результат--------"));
        EXPECT_EQ(buffer.line(40), oldLine40);
        EXPECT_EQ(buffer.line(42), oldLine42);
    }
}

TEST(ReportLines, HalfBeyondSixtyFourBitsIsAnInvalidOperation)
{
    try {
        n1Half(QStringLiteral("1E30"), ',');
        ADD_FAILURE() << "no error";
    } catch (const ReportError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Invalid floating point operation"));
    }
}

} // namespace
