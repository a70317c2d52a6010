#include "report/example_report.h"
#include "report/report_file.h"
#include "report_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ExampleReport, FiftySevenLinesTextOnEvenPositions)
{
    const QStringList lines = exampleReportLines();
    ASSERT_EQ(lines.size(), 57);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines.at(i).isEmpty(), i % 2 == 1 || i == 56) << "line " << i;
    EXPECT_EQ(lines.at(0), QStringLiteral("Pвих,Вт:     40"));
    EXPECT_EQ(lines.at(54), QStringLiteral("Iz, mA:     70"));
    EXPECT_EQ(exampleReportText().count(QLatin1Char('\n')), 57);
    EXPECT_TRUE(exampleReportText().endsWith(QStringLiteral("\n\n")));
}

TEST(ExampleReport, SavesAsTheExpectedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("приклад.txt"));
    saveReportFile(name, exampleReportText());
    const QByteArray bytes = readBytes(name);
    EXPECT_EQ(bytes, fixtureBytes("example_report.txt"));
    EXPECT_EQ(bytes.count("\r\n"), 57);
}

} // namespace
