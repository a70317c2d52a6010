// What the sheets say, in order, before they are painted: the same lines as the windows.
#include "calc/stage_check.h"
#include "present/judge_fields.h"
#include "present/judge_texts.h"
#include "present/sheet_content.h"
#include "present/tap_texts.h"
#include "present/winding_texts.h"
#include "tests/support/worked_case.h"
#include "tests/support/worked_record.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace present;

AnalysisView workedView()
{
    return *makeAnalysisView(worked::calculatedRecord(), CoreType::ShShaped, {});
}

bool has(const std::vector<std::string> &texts, const std::string &text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::size_t count(const Sheet &sheet, SheetBlock::Kind kind)
{
    return static_cast<std::size_t>(std::count_if(sheet.blocks.begin(), sheet.blocks.end(),
                                                  [kind](const SheetBlock &b) { return b.kind == kind; }));
}

TEST(SheetContent, TheAnalysisSheetSaysWhatTheWindowSaysInFourSections)
{
    const AnalysisView view = workedView();
    const SheetHeader header = sheetHeader(view.stage, "EL34", ',');
    const Sheet sheet = analysisSheet(view, header, ',');
    EXPECT_EQ(sheet.title, "Аналіз трансформатора");
    EXPECT_EQ(count(sheet, SheetBlock::Kind::NewPage), 3u); // design, load line, response, winding
    EXPECT_EQ(count(sheet, SheetBlock::Kind::Chart), 2u);
    const std::vector<std::string> texts = sheet.texts();
    EXPECT_TRUE(has(texts, "Лампа: EL34"));
    for (const VerdictLine &line :
         {buildVerdict(view, ','), fluxVerdict(view, ','), bandVerdict(view, ','), leakageVerdict(view, ',')})
        EXPECT_TRUE(has(texts, line.text)) << line.text;
    EXPECT_TRUE(has(texts, resistanceText(view, ',')));
    EXPECT_TRUE(has(texts, "Pвих, Вт"));
    EXPECT_TRUE(has(texts, "1633")); // n1 of the results
    // The verdicts keep their tones.
    const VerdictLine flux = fluxVerdict(view, ',');
    const auto fluxBlock = std::find_if(sheet.blocks.begin(), sheet.blocks.end(), [&](const SheetBlock &b) {
        return b.kind == SheetBlock::Kind::Verdict && b.text == flux.text;
    });
    ASSERT_NE(fluxBlock, sheet.blocks.end());
    EXPECT_EQ(fluxBlock->tone, flux.tone);
}

// The worked example's stage with an 8 Ω load (n1 1633 on Ш, n2 73), calculated on a core of `kind`.
TStageData workedAtEightOhms(CoreType kind)
{
    StageCheckInput check;
    for (std::size_t i = 0; i < worked::kStage.size(); ++i)
        check.edits[i] = std::string(worked::kStage[i].text);
    check.edits[4] = "8";
    TStageData record;
    EXPECT_EQ(runStageCheck(check, record).verdict, StageVerdict::Passed);
    TransformerInput transformer;
    transformer.core = kind;
    transformer.edits = worked::coreTexts(',');
    transformer.requiredArea = std::string(worked::kRequiredArea);
    EXPECT_EQ(runTransformerCalculation(transformer, record).outcome, TransformerOutcome::Done);
    return record;
}

Sheet tappedSheet(CoreType kind, std::optional<int> interfaces = std::nullopt, bool taps = true)
{
    winding::WindingOptions options;
    options.interfaces = interfaces;
    if (taps) {
        options.ul = 0.43;
        options.taps = {4, 8, 16};
    }
    const AnalysisView view = *makeAnalysisView(workedAtEightOhms(kind), kind, options);
    return analysisSheet(view, sheetHeader(view.stage, "", ','), ',');
}

// The index of the first block whose text, or a cell of whose table, is `text`; npos when none is.
std::size_t blockOf(const Sheet &sheet, const std::string &text)
{
    for (std::size_t i = 0; i < sheet.blocks.size(); ++i) {
        const SheetBlock &b = sheet.blocks[i];
        if (b.text == text)
            return i;
        for (const std::vector<std::string> &row : b.table.rows)
            if (std::find(row.begin(), row.end(), text) != row.end())
                return i;
    }
    return std::string::npos;
}

// The winding sheet names each screen tap's turn, layer and nearest layer end, tabulates the
// loudspeaker taps under the section table, and says the response and the copper loss are for Rn.
TEST(SheetContent, TheWindingSheetGivesTheTapsAndSaysWhatIsForRn)
{
    const Sheet sheet = tappedSheet(CoreType::ShShaped);
    const std::vector<std::string> texts = sheet.texts();
    const std::string heading = "Відводи екранних сіток (ультралінійне ввімкнення, 43 %)";
    EXPECT_TRUE(has(texts, heading));
    EXPECT_TRUE(has(texts, "Половина A (анод A — середня точка, 816 витків): відвід після 465-го витка від анода A — "
                           "351 виток від середньої точки (43 %); секція 1, шар 3, після 95-го з 185 витків шару — "
                           "посеред шару. Найближчий кінець шару — після 555-го витка від анода A, секція 1, кінець "
                           "шару 3: 261 виток від середньої точки, відвід 32 % замість 43 %."));
    EXPECT_TRUE(has(texts, "Половина B (середня точка — анод B, 817 витків): відвід після 1167-го витка від анода A — "
                           "351 виток від середньої точки (43 %); секція 1, шар 7, після 57-го з 185 витків шару — "
                           "посеред шару. Найближчий кінець шару — після 1110-го витка від анода A, секція 1, кінець "
                           "шару 6: 294 витки від середньої точки, відвід 36 % замість 43 %."));
    EXPECT_TRUE(has(texts, "Відводи лише виводи: витків не додають, усі інші цифри ті самі."));

    const std::size_t table = blockOf(sheet, "3945 Ом (−2,6 %)");
    ASSERT_NE(table, std::string::npos);
    const SheetTable &taps = sheet.blocks[table].table;
    EXPECT_EQ(taps.titles, (std::vector<std::string>{"Гучномовець", "Витків від спільного кінця",
                                                     "Raa з цим гучномовцем", "Провід", "Де вивести"}));
    ASSERT_EQ(taps.rows.size(), 3u);
    EXPECT_EQ(taps.rows[0], (std::vector<std::string>{"4 Ом", "52", "3945 Ом (−2,6 %)", "0,8 мм (з емаллю 0,884 мм)",
                                                      "секція 2, шар 2, після 12-го з 40 витків шару — посеред шару"}));
    EXPECT_EQ(taps.rows[1][0], "8 Ом (Rн проекту)");
    EXPECT_EQ(taps.rows[1][1], "73");
    EXPECT_EQ(taps.rows[2][1], "103");
    EXPECT_EQ(taps.rows[2][4], "секція 2, кінець шару 3 (кінець секції)");
    EXPECT_TRUE(has(texts, "Вторинна намотується на 103 витки (найбільший відвід) і має відводи на витках, відлічених "
                           "від спільного (заземленого) кінця."));
    EXPECT_TRUE(has(texts, "Провід розраховано на струм відводу 8 Ом; на відводі 4 Ом струм у його витках у 1,41 раза "
                           "більший. Якщо гучномовець 4 Ом працюватиме на повній потужності, розраховуйте "
                           "трансформатор на Rн = 4 Ом."));

    // In the winding section, after the section table and before the build verdict.
    const std::size_t winding = blockOf(sheet, "3. Намотка");
    const std::size_t sections = blockOf(sheet, "2. Вторинна");
    ASSERT_NE(winding, std::string::npos);
    EXPECT_LT(winding, sections);
    EXPECT_LT(sections, blockOf(sheet, heading));
    EXPECT_LT(blockOf(sheet, heading), table);
    // "Computed for Rn" under the response and under the copper loss.
    const std::string forRn = "АЧХ і втрати в міді розраховано для Rн = 8 Ом (відвід 8 Ом).";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), forRn), 3); // the response, the taps, the copper loss
    EXPECT_LT(blockOf(sheet, forRn), winding) << "the first under the response";

    // Without the options the sheet has none of it.
    const std::vector<std::string> plain = tappedSheet(CoreType::ShShaped, std::nullopt, false).texts();
    for (const std::string &text : {heading, forRn, std::string("Відводи вторинної"), std::string("Гучномовець")})
        EXPECT_FALSE(has(plain, text)) << text;
}

// Where a tap stands as the builder finds it: on coil 2 of Г/П counted from the coil's start as well,
// at the inner lead of a section whose common end is outer, and in every parallel section.
TEST(SheetContent, TapsOnASecondCoilAndOnSectionsWithAnOuterCommonEnd)
{
    const std::vector<std::string> gp = tappedSheet(CoreType::GOrPShaped).texts();
    const auto line =
        std::find_if(gp.begin(), gp.end(), [](const std::string &t) { return t.starts_with("Половина B"); });
    ASSERT_NE(line, gp.end());
    EXPECT_NE(line->find("відвід після 397-го витка котушки 2 (1321-го від анода A)"), std::string::npos) << *line;
    EXPECT_NE(line->find("котушка 2, секція 1, шар 3"), std::string::npos) << *line;
    EXPECT_TRUE(has(gp, "котушка 1, секція 2, кінець шару 3 (кінець секції); котушка 2, секція 2, кінець шару 3 "
                        "(кінець секції)"));
    EXPECT_TRUE(has(gp, "Кожна паралельна секція вторинної намотується на 116 витків (найбільший відвід) і має "
                        "відводи на тих самих витках від спільного (заземленого) кінця; однойменні відводи всіх "
                        "секцій з'єднуються разом."));

    // A fraction that puts half A's tap on the end of layer 3 (261 turns of the mean half 816,5): no
    // nearer layer end to offer there, half B's tap mid-layer as before.
    winding::WindingOptions atEnd;
    atEnd.ul = 261 / 816.5;
    const AnalysisView view = *makeAnalysisView(workedAtEightOhms(CoreType::ShShaped), CoreType::ShShaped, atEnd);
    const std::vector<std::string> lines = screenTapLines(view, ',');
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Половина A (анод A — середня точка, 816 витків): відвід після 555-го витка від анода A — 261 "
                        "виток від середньої точки (32 %); секція 1, кінець шару 3.");
    EXPECT_NE(lines[1].find("після 1077-го витка від анода A"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("— посеред шару. Найближчий кінець шару"), std::string::npos) << lines[1];

    // Two interfaces: P–S–P, the secondary's common end outer, so its top tap is the inner lead.
    const Sheet two = tappedSheet(CoreType::ShShaped, 2);
    const std::size_t table = blockOf(two, "секція 2, початок шару 1 (внутрішній вивід секції)");
    ASSERT_NE(table, std::string::npos);
    EXPECT_EQ(two.blocks[table].table.rows[2][0], "16 Ом");
    EXPECT_EQ(two.blocks[table].table.rows[0][4], "секція 2, шар 2, після 11-го з 40 витків шару — посеред шару");
}

TEST(SheetContent, TheJudgeSheetHoldsEveryVerdictFigureAndItsChart)
{
    judge::EntryTexts t;
    const auto set = [&](judge::Field f, std::string_view text) { t[static_cast<std::size_t>(f)] = std::string(text); };
    for (const judge::FirstWindowField &f : judge::kFromFirstWindow)
        set(f.field, worked::kStage[static_cast<std::size_t>(f.edit - 1)].text);
    set(judge::Field::CoreA, "3");
    set(judge::Field::CoreB, "6");
    set(judge::Field::CoreY, "1,5");
    set(judge::Field::CoreH, "4,5");
    set(judge::Field::N1, "1633");
    set(judge::Field::N2, "243");
    set(judge::Field::D1, "0,153");
    set(judge::Field::D2, "0,396");
    const auto read = judge::readJudgeEntry(t, CoreType::ShShaped, ',');
    ASSERT_TRUE(std::holds_alternative<judge::Entry>(read));
    const judge::Judgement j = judge::judgeTransformer(std::get<judge::Entry>(read), {});
    const Sheet sheet = judgeSheet(j, judgeInputGroups(t, {}, ','), ',');
    const std::vector<std::string> texts = sheet.texts();
    for (const VerdictLine &line : judgeVerdicts(j, ','))
        EXPECT_TRUE(has(texts, line.text)) << line.text;
    for (const FigureLine &line : judgeFigures(j, ',')) {
        EXPECT_TRUE(has(texts, line.caption)) << line.caption;
        EXPECT_TRUE(has(texts, line.value)) << line.value;
    }
    EXPECT_EQ(count(sheet, SheetBlock::Kind::Chart), 1u);
}

// The results window's texts as the calculation wrote them.
ShownResults computedTexts(const TStageData &stage)
{
    const TransformerTexts texts = resultTexts(stage, ',');
    ShownResults shown;
    for (const ResultFigureInfo &info : kResultFigures)
        shown[resultIndex(info.figure)] = texts.*info.text;
    return shown;
}

std::string valueOf(const SheetHeader &header, std::string_view caption)
{
    for (const FigureLine &line : header.results)
        if (line.caption == caption)
            return line.value;
    return "(none)";
}

// A figure the user changed by hand on the results window: the sheet keeps the computed figure,
// marks it and names both values under the table; a figure the table leaves out joins it then.
// The same text with spaces around it is no change.
TEST(SheetContent, AFigureChangedByHandIsMarkedWithBothValues)
{
    const AnalysisView view = workedView();
    struct Case {
        const char *what;
        std::vector<std::pair<ResultFigure, const char *>> typed;
        std::vector<std::pair<const char *, const char *>> values; // caption, value in the table
        const char *note;                                          // empty: none
    };
    const Case cases[] = {
        {"as computed", {}, {{"n1", "1633"}, {"Raa, Ом", "4051"}}, ""},
        {"spaces around the computed text", {{ResultFigure::N1, " 1633 "}}, {{"n1", "1633"}}, ""},
        {"n1 changed",
         {{ResultFigure::N1, "1777"}},
         {{"n1", "1633 *"}, {"n2", "243"}, {"sigma", "(none)"}},
         "* Змінено вручну у вікні «Результат»: n1 — 1777 (розраховано 1633). Аркуш показує розраховані значення: з "
         "них побудовано навантажувальну пряму, АЧХ і намотку."},
        {"sigma and Rk changed, Rk emptied",
         {{ResultFigure::Sigma, "0,01"}, {ResultFigure::Rk, ""}},
         {{"sigma", "0,00806 *"}, {"Rk, Oм", "500 *"}, {"Коеф.нелін.спотв. %", "(none)"}},
         "* Змінено вручну у вікні «Результат»: sigma — 0,01 (розраховано 0,00806); Rk, Oм — порожньо (розраховано "
         "500). Аркуш показує розраховані значення: з них побудовано навантажувальну пряму, АЧХ і намотку."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ShownResults shown = computedTexts(view.stage);
        for (const auto &[figure, text] : c.typed)
            shown[resultIndex(figure)] = text;
        const SheetHeader header = sheetHeader(view.stage, "", ',', shown);
        for (const auto &[caption, value] : c.values)
            EXPECT_EQ(valueOf(header, caption), value) << caption;
        EXPECT_EQ(handEditsText(header), c.note);
        const std::vector<std::string> texts = analysisSheet(view, header, ',').texts();
        const bool noted = std::any_of(texts.begin(), texts.end(),
                                       [](const std::string &t) { return t.starts_with("* Змінено вручну"); });
        EXPECT_EQ(noted, *c.note != '\0');
        if (*c.note != '\0') {
            EXPECT_TRUE(has(texts, c.note)) << "the note stands on the sheet";
        }
    }
    // Without the window's texts (the command line's sheet) nothing is marked.
    EXPECT_TRUE(sheetHeader(view.stage, "", ',').handEdits.empty());
}

} // namespace
