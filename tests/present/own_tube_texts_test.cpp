// What the page "Власна лампа" reads and says: lines pasted from a spreadsheet, the table's cells
// read into points with the first wrong cell named, the cells written back, the plot of the fitted
// curves over the points, and the list of tubes marking the builder's own.
#include "present/own_tube_texts.h"
#include "present/tube_curves_texts.h"
#include "present/tube_entries.h"

#include "calc/tube/equations.h"
#include "calc/tube/fit_plot.h"
#include "calc/tube/model_table.h"
#include "calc/tube/own_tubes.h"
#include "calc/tube/tube_model.h"

#include <gtest/gtest.h>

namespace {

using present::PointColumn;
using present::PointRow;

TEST(OwnTubeTexts, PastedLinesBecomeRows)
{
    const struct {
        const char *what;
        std::string text;
        std::vector<PointRow> rows;
    } cases[] = {
        {"tabs, a header and CR LF",
         "Ug2_V\tUg1_V\tUa_V\tIa_mA\r\n250\t-10\t100\t45,5\r\n",
         {{"250", "-10", "100", "45,5"}}},
        {"semicolons with decimal commas",
         "250;-12,5;150;20,1\n250;-12,5;200;21\n",
         {{"250", "-12,5", "150", "20,1"}, {"250", "-12,5", "200", "21"}}},
        {"empty lines skipped, a header only on the first line",
         "\n250\t-10\t100\t40\n\nUg2\tUg1\tUa\tIa\n",
         {{"250", "-10", "100", "40"}, {"Ug2", "Ug1", "Ua", "Ia"}}},
        {"a triode's empty Ug2, spaces trimmed", "\t -5 \t 100 \t 3\n", {{"", "-5", "100", "3"}}},
        {"cells past the fourth dropped, missing ones empty",
         "1\t2\t3\t4\t5\n6\t7\n",
         {{"1", "2", "3", "4"}, {"6", "7", "", ""}}},
        {"one value", "23,5", {{"23,5", "", "", ""}}},
        {"nothing", "\r\n\n", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(present::pastedPointRows(c.text), c.rows) << c.what;
}

TEST(OwnTubeTexts, TheFirstCellThatDoesNotReadIsNamedAndNoPointIsGiven)
{
    const struct {
        const char *what;
        std::vector<PointRow> rows;
        bool triode;
        std::size_t row;
        PointColumn column;
        std::string text;
    } cases[] = {
        {"not a number",
         {{"250", "-10", "100", "40"}, {"250", "-10", "2OO", "42"}},
         false,
         1,
         PointColumn::Ua,
         "Рядок 2, Ua, В: «2OO» — не число."},
        {"a negative current",
         {{"250", "-10", "100", "-3"}},
         false,
         0,
         PointColumn::Ia,
         "Рядок 1, Ia, мА: струм анода має бути більше 0 мА: точку за відсічкою (струм 0 чи від'ємний) модель не "
         "підбирає."},
        {"a zero current",
         {{"", "-10", "100", "0"}},
         true,
         0,
         PointColumn::Ia,
         "Рядок 1, Ia, мА: струм анода має бути більше 0 мА: точку за відсічкою (струм 0 чи від'ємний) модель не "
         "підбирає."},
        {"a zero anode voltage",
         {{"", "-10", "0", "4"}},
         true,
         0,
         PointColumn::Ua,
         "Рядок 1, Ua, В: напруга анода має бути більше 0 В."},
        {"a true minus elsewhere than at the start",
         {{"250", "1−0", "100", "4"}},
         false,
         0,
         PointColumn::Ug1,
         "Рядок 1, Ug1, В: «1−0» — не число."},
        {"a pentode without Ug2",
         {{"", "-10", "100", "4"}},
         false,
         0,
         PointColumn::Ug2,
         "Рядок 1, Ug2, В: порожня клітинка; впишіть число."},
        {"a pentode's Ug2 at 0",
         {{"0", "-10", "100", "4"}},
         false,
         0,
         PointColumn::Ug2,
         "Рядок 1, Ug2, В: напруга екрана має бути більше 0 В (для тріода оберіть форму «тріод»)."},
        {"an empty grid cell",
         {{"250", " ", "100", "4"}},
         false,
         0,
         PointColumn::Ug1,
         "Рядок 1, Ug1, В: порожня клітинка; впишіть число."},
        {"beyond the bound",
         {{"250", "-10", "100", "1e6"}},
         false,
         0,
         PointColumn::Ia,
         "Рядок 1, Ia, мА: «1e6» поза межами (за модулем до 100000)."},
        {"a long text cut short",
         {{"250", "-10", "сто двадцять п'ять вольт", "4"}},
         false,
         0,
         PointColumn::Ua,
         "Рядок 1, Ua, В: «сто двадцять п'ять в…» — не число."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const present::PointRowsRead read = present::readPointRows(c.rows, c.triode);
        ASSERT_TRUE(read.problem);
        EXPECT_EQ(read.problem->row, c.row);
        EXPECT_EQ(read.problem->column, c.column);
        EXPECT_EQ(read.problem->text, c.text);
        EXPECT_TRUE(read.points.empty());
    }
}

TEST(OwnTubeTexts, RowsReadIntoPointsAndBack)
{
    const std::vector<PointRow> rows = {
        {"250", "-12,5", "150", "20.25"}, {"", "", "", ""}, {"250", "−5", "1e2", "3"}, {" ", "", "", ""}};
    const present::PointRowsRead pentode = present::readPointRows(rows, false);
    ASSERT_FALSE(pentode.problem) << pentode.problem->text;
    ASSERT_EQ(pentode.points.size(), 2u);
    EXPECT_EQ(pentode.rows, (std::vector<std::size_t>{0, 2})) << "empty rows are passed over";
    EXPECT_EQ(pentode.points[0].ug2, 250);
    EXPECT_EQ(pentode.points[0].ug1, -12.5);
    EXPECT_EQ(pentode.points[0].ua, 150);
    EXPECT_EQ(pentode.points[0].iaMilliamps, 20.25);
    EXPECT_EQ(pentode.points[1].line, 3u) << "a point is named by its row";
    EXPECT_EQ(pentode.points[1].ug1, -5) << "the true minus sign as the program writes it";
    // A triode's Ug2 is ignored.
    const present::PointRowsRead triode = present::readPointRows(rows, true);
    ASSERT_FALSE(triode.problem);
    EXPECT_FALSE(triode.points[0].ug2);
    // The cells written back read the same.
    for (char separator : {',', '.'}) {
        std::vector<PointRow> back;
        for (const tube::SheetPoint &p : pentode.points)
            back.push_back(present::pointRowTexts(p, separator));
        EXPECT_EQ(back[0],
                  (PointRow{"250", separator == ',' ? "-12,5" : "-12.5", "150", separator == ',' ? "20,25" : "20.25"}));
        const present::PointRowsRead again = present::readPointRows(back, false);
        ASSERT_EQ(again.points.size(), 2u);
        EXPECT_EQ(again.points[1].ug1, -5);
        EXPECT_EQ(again.points[1].ua, 100);
    }
    EXPECT_EQ(present::pointRowTexts(triode.points[0], ',')[0], "") << "no Ug2";
}

// The fitted curves run through each curve of the points, and stop where they would stretch the
// plot; the points are marks of their own.
TEST(OwnTubeTexts, ThePlotDrawsTheFittedCurvesOverThePoints)
{
    const tube::ModelSet *set = tube::findSet(tube::builtInModelSets(), "300B");
    ASSERT_NE(set, nullptr);
    std::vector<tube::SheetPoint> points;
    for (double ug1 : {-20.0, -60.0})
        for (double ua : {200.0, 400.0})
            points.push_back({std::nullopt, ug1, ua, tube::triodeCurrent(set->params, ua, ug1) * 1000, 0});
    tube::FitResult fit;
    fit.outcome = tube::FitOutcome::Done;
    fit.form = tube::Form::Triode;
    fit.params = set->params;
    fit.curves = {{std::nullopt, -20, 2, 0}, {std::nullopt, -60, 2, 0}};

    const present::TubeCurvesPlot plot = present::ownTubeFitPlot(points, &fit, ',');
    EXPECT_DOUBLE_EQ(plot.xMax, 440);
    const double iaMax = points[1].iaMilliamps;
    EXPECT_DOUBLE_EQ(plot.yMax, iaMax * 1.2);
    ASSERT_EQ(plot.curves.size(), 3u);
    ASSERT_EQ(plot.labels.size(), 2u);
    EXPECT_EQ(plot.labels[0].caption, "−20 В");
    EXPECT_EQ(plot.labels[1].caption, "−60 В");
    for (std::size_t c = 0; c < 2; ++c) {
        const present::TubeCurve &curve = plot.curves[c];
        EXPECT_EQ(curve.line, present::TubeLine::Family);
        EXPECT_EQ(curve.inLegend, c == 0);
        ASSERT_FALSE(curve.points.empty());
        for (const present::PlotPoint &p : curve.points)
            EXPECT_LE(p.y, plot.yMax + 1e-9) << "within the plot";
        EXPECT_NEAR(curve.points.back().x, plot.xMax, 1e-9) << "to the plot's right end";
    }
    // At a point's Ua the curve of its Ug1 is the set's current.
    const std::vector<tube::FittedCurve> fitted = tube::fittedCurves(set->params, fit.curves, 440, 1);
    ASSERT_EQ(fitted.size(), 2u);
    EXPECT_EQ(fitted[0].points.size(), static_cast<std::size_t>(tube::kFittedCurvePoints));
    EXPECT_DOUBLE_EQ(fitted[1].points.back().i, tube::triodeCurrent(set->params, 440, -60));
    const present::TubeCurve &marks = plot.curves.back();
    EXPECT_EQ(marks.line, present::TubeLine::Measured);
    ASSERT_EQ(marks.points.size(), 4u);
    EXPECT_EQ(marks.points[1].x, 400);
    EXPECT_EQ(marks.points[1].y, points[1].iaMilliamps);
    // A curve that leaves the plot's height is drawn from Ua = 0 up to there.
    const std::vector<tube::FittedCurve> steep = tube::fittedCurves(set->params, {{std::nullopt, 0, 1, 0}}, 440, 0.2);
    ASSERT_EQ(steep.size(), 1u);
    ASSERT_GT(steep[0].points.size(), 10u);
    EXPECT_LT(steep[0].points.size(), static_cast<std::size_t>(tube::kFittedCurvePoints));
    EXPECT_EQ(steep[0].points.front().ua, 0);
    EXPECT_LE(steep[0].points.back().i, 0.2);
    EXPECT_GT(tube::triodeCurrent(set->params, steep[0].points.back().ua + 440.0 / 119, 0), 0.2);
    // Without a fit, the points alone.
    const present::TubeCurvesPlot alone = present::ownTubeFitPlot(points, nullptr, ',');
    ASSERT_EQ(alone.curves.size(), 1u);
    EXPECT_TRUE(alone.labels.empty());
}

TEST(OwnTubeTexts, TheListMarksTheBuildersOwnTubes)
{
    tube::ModelSet own = *tube::findSet(tube::builtInModelSets(), "EL84");
    own.name = "6П14П";
    own.own = true;
    const std::vector<tube::ModelSet> sets = tube::withOwnSets(tube::builtInModelSets(), {own});
    EXPECT_EQ(present::tubeChoiceCaptions({"EL34", "6П14П", "EL84"}, sets),
              (std::vector<std::string>{"EL34", "6П14П (моя)", "EL84"}))
        << "an own set of a handbook tube's name is that tube's";
}

TEST(OwnTubeTexts, WhatSavingAndOpeningSay)
{
    tube::OwnTubesChange done;
    done.done = done.written = true;
    EXPECT_EQ(present::ownTubeSavedText("мій", done, "/d/my-tubes.csv"),
              "Збережено як мою лампу «мій» у файлі «/d/my-tubes.csv».");
    done.backup = "/d/my-tubes.csv.bak";
    EXPECT_EQ(present::ownTubeSavedText("мій", done, "/d/my-tubes.csv"),
              "Збережено як мою лампу «мій» у файлі «/d/my-tubes.csv». Рядки, яких не вдалося прочитати, залишились у "
              "копії «/d/my-tubes.csv.bak».");
    tube::OwnTubesChange unwritten;
    unwritten.done = true;
    unwritten.writeError = "Не вдалося записати файл «/d/my-tubes.csv»: немає доступу до нього або диск заповнено.";
    EXPECT_EQ(present::ownTubeSavedText("мій", unwritten, "/d/my-tubes.csv"),
              unwritten.writeError + " Лампа «мій» є у списку, доки відкрите це вікно, але у файлі її немає.");
    tube::OwnTubesOpened opened;
    EXPECT_EQ(present::ownTubesOpenedText(opened, "/d/my-tubes.csv"), "");
    opened.broken = {{3, "bad"}, {7, "worse"}};
    EXPECT_EQ(present::ownTubesOpenedText(opened, "/d/my-tubes.csv"),
              "У файлі ваших ламп «/d/my-tubes.csv» пропущено рядки, яких не вдалося прочитати (решту "
              "завантажено):\nрядок 3: bad\nрядок 7: worse");
}

} // namespace

namespace {

// The curves page names an own set's source as the builder's, and its fit error as his fit's.
TEST(OwnTubeTexts, TheCurvesPageNamesAnOwnSetAsTheBuilders)
{
    tube::ModelSet own = *tube::findSet(tube::builtInModelSets(), "300B");
    own.name = "мій";
    own.own = true;
    own.sheet = "точки з таблиці, 8";
    own.fitRms = 0.00034;
    own.fitPoints = 8;
    const std::vector<tube::ModelSet> sets = tube::withOwnSets(tube::builtInModelSets(), {own});
    tube::TubeRequest request;
    request.name = "мій";
    request.ea = 300;
    request.uc1 = -62;
    request.raa = 3000;
    const tube::TubeAnalysis analysis = tube::analyseTube(request, sets);
    ASSERT_TRUE(analysis.model);
    EXPECT_EQ(present::tubeModelSource(analysis), "Модель мій (koren-triode): власна лампа, точки з таблиці, 8.");
    EXPECT_EQ(present::tubeFitError(analysis, ','), "Похибка вашої підгонки: 0,03 % (середньоквадратична, 8 точок).");
}

} // namespace

namespace {

// A design keeps an own tube's set, and opened where that own tube is not, it still draws it; the
// machine's own tube of that name wins, and a kept set that does not read adds nothing.
TEST(OwnTubeTexts, ADesignsOwnTubeIsDrawnWhereTheMachineHasNone)
{
    tube::ModelSet own = *tube::findSet(tube::builtInModelSets(), "EL84");
    own.name = "моя EL84";
    own.own = true;
    own.repository = own.path = own.commit = own.subckt = own.terms = {};
    tube::TubeRequest request;
    request.name = "моя EL84";
    request.ea = 300;
    request.uc1 = -12;
    request.raa = 8000;
    const std::vector<tube::ModelSet> withOwn = tube::withOwnSets(tube::builtInModelSets(), {own});
    const tube::TubeAnalysis analysis = tube::analyseTube(request, withOwn);
    present::TubeEntries entries;
    entries.tube = "моя EL84";
    entries[present::TubeField::Raa] = "8000";
    present::TubeOpening opening;
    opening.kept = present::keptTubeTexts(entries, analysis, ',');
    EXPECT_EQ(opening.kept->ownSet, tube::ownTubesCsv({own}));

    const std::vector<tube::ModelSet> elsewhere = present::withKeptOwnSet(tube::builtInModelSets(), opening);
    ASSERT_EQ(elsewhere.size(), tube::builtInModelSets().size() + 1);
    EXPECT_TRUE(elsewhere.back().own);
    EXPECT_EQ(elsewhere.back().params.mu, own.params.mu);

    tube::ModelSet mine = own;
    mine.params.mu = own.params.mu * 2;
    const std::vector<tube::ModelSet> here =
        present::withKeptOwnSet(tube::withOwnSets(tube::builtInModelSets(), {mine}), opening);
    ASSERT_EQ(here.size(), tube::builtInModelSets().size() + 1);
    EXPECT_EQ(here.back().params.mu, mine.params.mu) << "the machine's own wins";

    present::TubeOpening broken = opening;
    broken.kept->ownSet = "не набір";
    EXPECT_EQ(present::withKeptOwnSet(tube::builtInModelSets(), broken).size(), tube::builtInModelSets().size());
    // A table tube keeps no set.
    request.name = "EL84";
    entries.tube = "EL84";
    EXPECT_EQ(present::keptTubeTexts(entries, tube::analyseTube(request), ',').ownSet, "");
}

} // namespace

namespace {

// The window opening on an own tube (no handbook row) starts from the first window's Ea, Uc1 and m
// and the design's Raa; fields already typed stay.
TEST(OwnTubeTexts, TheWindowOpensOnAnOwnTubeAtTheFirstWindowsFigures)
{
    tube::ModelSet own = *tube::findSet(tube::builtInModelSets(), "300B");
    own.name = "мій";
    own.own = true;
    const std::vector<tube::ModelSet> sets = tube::withOwnSets(tube::builtInModelSets(), {own});
    present::TubeOpening opening;
    opening.ea = "300";
    opening.uc1 = "-62";
    opening.m = "2";
    opening.kept = present::KeptTubeTexts{"мій", "власна лампа", "triode", "3000"};
    const present::TubePoint opened = present::tubePoint("мій", opening, present::TubeEntries{}, sets, ',');
    EXPECT_EQ(opened.entries[present::TubeField::Ea], "300");
    EXPECT_EQ(opened.entries[present::TubeField::Uc1], "-62");
    EXPECT_EQ(opened.entries[present::TubeField::M], "2");
    EXPECT_EQ(opened.entries[present::TubeField::Raa], "3000");
    EXPECT_EQ(opened.entries.connection, present::TubeConnection::Triode);
    present::TubeEntries typed = opened.entries;
    typed[present::TubeField::Ea] = "350";
    EXPECT_EQ(present::tubePoint("мій", opening, typed, sets, ',').entries[present::TubeField::Ea], "350");
}

} // namespace
