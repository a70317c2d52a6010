#include "handbook/zuvazozi/tube_table.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

using zuvazozi::parseTubeTable;

double figure(const std::string &text)
{
    return std::stod(text);
}

TEST(TubeTable, EmbeddedTableIsWholeAndPlausible)
{
    const auto tubes = parseTubeTable(zuvazozi::tubeTableCsv());
    ASSERT_GE(tubes.size(), 30u);
    std::set<std::string> names;
    for (const auto &tube : tubes) {
        SCOPED_TRACE(tube.name);
        EXPECT_TRUE(names.insert(tube.name).second) << "listed twice";
        // A negative grid bias, and each figure in the range output tubes have.
        EXPECT_LT(figure(tube.uc1), 0);
        EXPECT_GT(figure(tube.uc1), -200);
        EXPECT_GE(figure(tube.paMax), 5);
        EXPECT_LE(figure(tube.paMax), 100);
        EXPECT_GE(figure(tube.ri), 300);
        EXPECT_LE(figure(tube.ri), 200000);
        EXPECT_GT(figure(tube.iaNorm), 0);
        EXPECT_FALSE(tube.point.empty());
        EXPECT_FALSE(tube.source.empty());
    }
    for (const char *wanted :
         {"6П3С", "6П6С", "6П14П", "6П1П", "EL34", "6L6GC", "KT66", "KT88", "6550", "EL84", "6V6GT"})
        EXPECT_TRUE(names.contains(wanted)) << wanted;
}

TEST(TubeTable, ReadsQuotedFieldsAndSkipsComments)
{
    const auto tubes = parseTubeTable("# comment\r\nname,uc1,pa,ri,ia,point,source\r\n\r\n"
                                      "X1,-1.5,2,3,4,\"a, \"\"b\"\"\",src\r\n");
    ASSERT_EQ(tubes.size(), 1u);
    EXPECT_EQ(tubes[0].name, "X1");
    EXPECT_EQ(tubes[0].uc1, "-1.5");
    EXPECT_EQ(tubes[0].point, "a, \"b\"");
    EXPECT_EQ(tubes[0].source, "src");
}

TEST(TubeTable, RefusesBrokenRows)
{
    const std::string header = "name,uc1,pa,ri,ia,point,source\n";
    for (const char *row : {"X,-1,2,3,4,p\n", "X,-1,2,3,4,p,s,extra\n", "X,-1.,2,3,4,p,s\n", "X,1e3,2,3,4,p,s\n",
                            "X,-1,2,3,4,\"p,s\n", "X,-1,2,3,4,p,\n"})
        EXPECT_THROW(parseTubeTable(header + row), std::runtime_error) << row;
}

TEST(TubeTable, DecimalSeparatorReplacesThePoint)
{
    EXPECT_EQ(zuvazozi::withDecimalSeparator("-22.5", ","), "-22,5");
    EXPECT_EQ(zuvazozi::withDecimalSeparator("22500", ","), "22500");
    EXPECT_TRUE(zuvazozi::isTableFigure("-0.25"));
    EXPECT_FALSE(zuvazozi::isTableFigure("-"));
    EXPECT_FALSE(zuvazozi::isTableFigure(".5"));
}

} // namespace
