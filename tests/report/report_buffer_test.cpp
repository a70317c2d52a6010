#include "report/report_buffer.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportBufferLines, EveryKindOfLineBreakEndsALine)
{
    struct Case {
        const char *name;
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {"empty_text_is_one_empty_line", QString(), {QString()}},
        {"break_at_end_gives_an_empty_last_line", QStringLiteral("a\n"), {"a", ""}},
        {"crlf_is_one_break", QStringLiteral("a\r\nb"), {"a", "b"}},
        {"lone_cr_and_lf", QStringLiteral("a\rb\nc"), {"a", "b", "c"}},
        {"lf_then_cr_is_two_breaks", QStringLiteral("a\n\rb"), {"a", "", "b"}},
        {"paragraph_separator", QStringLiteral("a\u2029b"), {"a", "b"}},
        {"line_separator_stays_inside", QStringLiteral("a\u2028b"), {QStringLiteral("a\u2028b")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitReportLines(c.text), c.lines) << c.name;
}

TEST(ReportBufferLines, WrittenTextWithItsOwnBreaksBecomesSeveralLines)
{
    TextReportBuffer b(QStringLiteral("a\nb\nc"));
    b.writeLine(1, QStringLiteral("x\r\ny"));
    EXPECT_EQ(b.text(), QStringLiteral("a\nx\ny\nc"));
}

} // namespace
