// The analysis window, reached by "Аналіз…" on the results window after the calculation a user
// types; its three pages, its sheet saved into a temporary folder, and its refusal after a
// calculation that did not get through.
#include "tests/gui/pdf_text.h"
#include "tests/gui/ui_fixture.h"

#include "forms/Unit1.h"
#include "forms/Unit19.h"
#include "forms/Unit2.h"
#include "forms/Unit4.h"
#include "forms/Unit6.h"
#include "forms/UnitAnalysis.h"
#include "forms/analysis_options.h"
#include "forms/sheet_save_dialog.h"
#include "forms/spice_export.h"
#include "present/verdicts.h"
#include "report/report_file.h"
#include "tests/spice/ngspice_run.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <unistd.h>

namespace {

class AnalysisWindow : public uitest::UiTestFixture {
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        createStartupWindows();
        form1 = form<TForm1>();
        form2 = form<TForm2>();
        form4 = form<TForm4>();
        folder = tempPath() + QStringLiteral("/sheets/");
        ASSERT_TRUE(QDir().mkpath(folder));
        form<TForm6>()->setReportFolder(folder);
        app::show(form1);
    }

    // A case typed into the first window and the transformer window: the worked case unless
    // `stage` names other fields; `a` is the core's a and `core` b, y, h, Iz (as typed).
    void calculate(const QString &a = QStringLiteral("3"), std::vector<std::pair<int, const char *>> stage = {},
                   std::vector<QString> core = {})
    {
        if (stage.empty())
            stage = {{1, "40"},  {2, "400"}, {3, "60"},     {4, "20000"}, {5, "90"},   {6, "85"},  {7, "2"},
                     {8, "-30"}, {9, "20"},  {10, "15000"}, {11, "80"},   {12, "170"}, {13, "12"}, {14, "60"}};
        const QChar sep = services().decimalSeparator();
        if (core.empty())
            core = {"6", QStringLiteral("1") + sep + "5", QStringLiteral("4") + sep + "5", "70"};
        if (!form2->isVisible()) {
            for (const auto &[edit, text] : stage)
                type(form1->field(edit), QString::fromUtf8(text));
            TForm19 *form19 = form<TForm19>();
            whenModal(form19, [this, form19] { click(control<QPushButton>(form19, "Button1")); });
            QTest::keyClick(form1->field(14), Qt::Key_Return);
            ASSERT_TRUE(form2->isVisible());
        }
        const QString fields[] = {
            a, core[0], QString(core[1]).replace(',', sep), QString(core[2]).replace(',', sep), core[3], "85"};
        for (int edit = 1; edit <= 6; ++edit)
            type(form2->field(edit), fields[edit - 1]);
        answeringBoxes([&] { QTest::keyClick(form2->field(6), Qt::Key_Return); });
    }

    // Presses "Аналіз…" and runs `action` in the analysis window while it is shown modally.
    // With `closeAfterwards` false the action itself must close the window, or the watchdog fails the test.
    void inAnalysisWindow(const std::function<void(TFormAnalysis *)> &action, bool closeAfterwards = true)
    {
        bool ran = false;
        when(
            [] {
                TFormAnalysis *w = app::window<TFormAnalysis>();
                return w && w->isVisible() && app::isShownModally(w);
            },
            [&] {
                TFormAnalysis *w = app::window<TFormAnalysis>();
                EXPECT_FALSE(app::isUsable(form4)) << "modal over the results window";
                action(w);
                ran = true;
                if (closeAfterwards && app::window<TFormAnalysis>() && w->isVisible())
                    click(w->closeButton());
            });
        click(control<QPushButton>(form4, "Button4"));
        EXPECT_TRUE(ran);
        EXPECT_EQ(app::window<TFormAnalysis>(), nullptr) << "destroyed when closed";
        EXPECT_TRUE(form4->isVisible());
        EXPECT_TRUE(app::isUsable(form4));
    }

    QString text(QWidget *window, const char *name) { return control<QLabel>(window, name)->text(); }

    TForm1 *form1 = nullptr;
    TForm2 *form2 = nullptr;
    TForm4 *form4 = nullptr;
    QString folder;
};

TEST_F(AnalysisWindow, ButtonInTheFreeSpaceOfTheButtonStripAfterTheDesignsControls)
{
    auto *button4 = control<QPushButton>(form4, "Button4");
    auto *button3 = control<QPushButton>(form4, "Button3");
    auto *button2 = control<QPushButton>(form4, "Button2");
    auto *button1 = control<QPushButton>(form4, "Button1");
    EXPECT_EQ(button4->text(), QStringLiteral("Аналіз…"));
    // The design's buttons stay where they are.
    EXPECT_EQ(button3->geometry(), QRect(20, 254, 161, 33));
    EXPECT_EQ(button2->geometry(), QRect(290, 254, 89, 33));
    EXPECT_EQ(button1->geometry(), QRect(392, 254, 89, 33));
    // The new one between "Зберегти дані в файл" and "<Назад", in the same row, inside the frame.
    EXPECT_GT(button4->geometry().left(), button3->geometry().right() + 4);
    EXPECT_LT(button4->geometry().right() + 4, button2->geometry().left());
    EXPECT_EQ(button4->geometry().top(), 254);
    EXPECT_EQ(button4->geometry().height(), 33);
    for (QWidget *other : form4->findChildren<QWidget *>()) {
        if (other != button4 && other->parentWidget() == form4 &&
            !other->objectName().startsWith(QStringLiteral("Bevel"))) {
            EXPECT_FALSE(other->geometry().intersects(button4->geometry())) << other->objectName().toStdString();
        }
    }
    app::show(form4);
    // "Зберегти проект…" (ButtonSaveDesign) follows the analysis.
    EXPECT_EQ(tabWalk(form4),
              QStringList({"Button3", "Edit10", "Button4", "ButtonSaveDesign", "Button1", "Edit1", "Edit2", "Edit3",
                           "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit11", "Button2"}));
}

// The first number of a text ("0,16 мм …" → 0.16), either decimal separator.
double figure(const QString &text)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("-?[0-9]+([,.][0-9]+)?")).match(text);
    return m.hasMatch() ? m.captured(0).replace(QChar(','), QChar('.')).toDouble() : NAN;
}

// The number right after `caption` in a text ("… B = 0,621 Тл …").
double figureAfter(const QString &text, const QString &caption)
{
    const qsizetype at = text.indexOf(caption);
    return at < 0 ? NAN : figure(text.mid(at + caption.size()));
}

QString cell(QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table ? table->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

present::Tone tone(QLabel *label)
{
    return static_cast<present::Tone>(label->property("tone").toInt());
}

// The worked example through the wound-transformer model with its defaults: every page shows
// the figures of the model's worked example (grade 2, hot-rolled steel, class AB, 60 °C).
TEST_F(AnalysisWindow, ThreePagesWithTheWorkedExamplesPrediction)
{
    calculate();
    ASSERT_TRUE(form4->isVisible());
    inAnalysisWindow([&](TFormAnalysis *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Аналіз трансформатора"));
        QTabWidget *pages = w->pages();
        ASSERT_EQ(pages->count(), 3);
        EXPECT_EQ(pages->tabText(0), QStringLiteral("Навантажувальна пряма"));
        EXPECT_EQ(pages->tabText(1), QStringLiteral("АЧХ"));
        EXPECT_EQ(pages->tabText(2), QStringLiteral("Намотка"));

        EXPECT_EQ(text(w, "LoadLineValue1"), QStringLiteral("80 В; 170 мА"));
        EXPECT_EQ(text(w, "LoadLineValue3"), QStringLiteral("400 В; 60 мА"));
        // The working point dissipates 400 V · 60 mA = 24 W against Pa max 20 W.
        QLabel *dissipation = control<QLabel>(w, "DissipationVerdict");
        EXPECT_EQ(tone(dissipation), present::Tone::Bad);
        EXPECT_DOUBLE_EQ(figureAfter(dissipation->text(), QStringLiteral("розсіює ")), 24);
        EXPECT_NE(dissipation->text().indexOf(QStringLiteral("більше за Pa max = 20 Вт")), -1);

        QTest::keyClick(pages->tabBar(), Qt::Key_Right);
        EXPECT_EQ(pages->currentIndex(), 1);
        EXPECT_EQ(text(w, "ResponseHead1"), QStringLiteral("<b>Клас A</b>"));
        EXPECT_EQ(text(w, "ResponseHead2"), QStringLiteral("<b>Межа класу B (плече A)</b>"));
        EXPECT_EQ(text(w, "ResponseA1"), QStringLiteral("15000 Ом"));
        EXPECT_EQ(text(w, "ResponseB1"), QStringLiteral("30000 Ом"));
        EXPECT_NEAR(figure(text(w, "ResponseA2")), 38.67, 0.05);
        EXPECT_EQ(text(w, "ResponseA3"), QStringLiteral("71,4 кГц"));
        EXPECT_NEAR(figure(text(w, "ResponseA4")), 76.0, 0.3);
        EXPECT_EQ(text(w, "ResponseA5"), QStringLiteral("41 кГц"));
        EXPECT_NEAR(figure(text(w, "ResponseB2")), 43.59, 0.05);
        EXPECT_EQ(text(w, "ResponseB3"), QStringLiteral("71,2 кГц"));
        // The method's targets beside the prediction.
        EXPECT_EQ(text(w, "InductanceHead1"), QStringLiteral("<b>потрібна методом</b>"));
        EXPECT_EQ(text(w, "InductanceHead2"), QStringLiteral("<b>передбачена</b>"));
        EXPECT_NEAR(figure(text(w, "InductanceRequired1")), 14.18, 0.006);
        EXPECT_NEAR(figure(text(w, "InductancePredicted1")), 14.185, 0.006);
        EXPECT_EQ(text(w, "InductanceRequired2"), QStringLiteral("114 мГн"));
        EXPECT_EQ(text(w, "InductancePredicted2"), QStringLiteral("28,3 мГн"));
        QLabel *band = control<QLabel>(w, "BandVerdict");
        EXPECT_EQ(tone(band), present::Tone::Good);
        EXPECT_TRUE(band->text().startsWith(QStringLiteral("Смугу 60 – 20000 Гц за −3 дБ забезпечено")));
        const QString assumptions = text(w, "ResponseAssumptions");
        for (const char *part : {"L1 = 14,1", "μ_eff = 393", "Ls = 28,3 мГн", "C = 483 пФ", "при 60 °C",
                                 "Rs = 2·Ri/m = 15000 Ом", "Rs = 4·Ri/m = 30000 Ом", "паспортне пентода"})
            EXPECT_NE(assumptions.indexOf(QString::fromUtf8(part)), -1) << part << " in " << assumptions.toStdString();

        QTest::keyClick(pages->tabBar(), Qt::Key_Right);
        EXPECT_EQ(pages->currentIndex(), 2);
        EXPECT_NE(text(w, "SchemeText").indexOf(QStringLiteral("порядок від осердя П–В")), -1);
        EXPECT_NE(text(w, "SchemeText").indexOf(QStringLiteral("Вибрано автоматично")), -1);
        // The results window's n1 (1633), its centre tap where the table numbers it.
        EXPECT_EQ(text(w, "HalvesText"), QStringLiteral("Первинна з відводом від середини: 1633 витки, середня "
                                                        "точка після 816-го витка від анода A (половини 816 і 817 "
                                                        "витків)."));
        QTableWidget *sections = control<QTableWidget>(w, "SectionTable1");
        ASSERT_EQ(sections->rowCount(), 4); // P, insulation, S, wrap
        EXPECT_EQ(cell(sections, 0, 0), QStringLiteral("1. Первинна"));
        EXPECT_EQ(cell(sections, 0, 1), QStringLiteral("1633"));
        EXPECT_EQ(cell(sections, 0, 2), QStringLiteral("0,16 мм (з емаллю 0,194 мм)"));
        EXPECT_EQ(cell(sections, 0, 3), QStringLiteral("185"));
        EXPECT_EQ(cell(sections, 0, 4), QStringLiteral("9"));
        EXPECT_NEAR(figure(cell(sections, 0, 5)), 2.36, 0.006);
        EXPECT_EQ(cell(sections, 0, 6),
                  QStringLiteral("витки 1…1633 від анода A; відвід середньої точки після 816-го витка секції"));
        EXPECT_EQ(cell(sections, 1, 0), QStringLiteral("ізоляція: 3 × 0,05 мм ПЕТ-плівки"));
        EXPECT_EQ(cell(sections, 2, 0), QStringLiteral("2. Вторинна"));
        EXPECT_EQ(cell(sections, 2, 1), QStringLiteral("243"));
        EXPECT_EQ(cell(sections, 2, 2), QStringLiteral("0,4 мм (з емаллю 0,459 мм)"));
        EXPECT_EQ(cell(sections, 2, 3), QStringLiteral("78"));
        EXPECT_EQ(cell(sections, 2, 4), QStringLiteral("4"));
        EXPECT_NE(cell(sections, 2, 6).indexOf(QStringLiteral("спільний (заземлений) кінець — внутрішній")), -1);

        QLabel *build = control<QLabel>(w, "BuildVerdict");
        EXPECT_EQ(tone(build), present::Tone::Good);
        EXPECT_TRUE(build->text().startsWith(QStringLiteral("Вміщується: намотка 6,01 мм з 14 мм")))
            << build->text().toStdString();
        EXPECT_EQ(tone(control<QLabel>(w, "LeakageVerdict")), present::Tone::Good);
        EXPECT_NE(text(w, "InsulationText").indexOf(QStringLiteral("2440 В")), -1);
        QTableWidget *candidates = control<QTableWidget>(w, "CandidateTable");
        ASSERT_EQ(candidates->rowCount(), 6);
        EXPECT_EQ(cell(candidates, 0, 0), QStringLiteral("1 (вибрано)"));
        EXPECT_EQ(cell(candidates, 1, 3), QStringLiteral("8,12 мГн"));
        EXPECT_NEAR(figureAfter(text(w, "CapacitanceText"), QStringLiteral("C ≈ ")), 483, 0.5);
        const QString copper = text(w, "CopperLoss");
        EXPECT_NEAR(figureAfter(copper, QStringLiteral("передбачений ККД ")), 80.4, 0.05);
        EXPECT_NE(copper.indexOf(QStringLiteral("(ви ввели 85 %)")), -1);
        EXPECT_NEAR(figureAfter(copper, QStringLiteral("первинна ")), 7.70, 0.006);
        const QString resistance = text(w, "ResistanceText");
        EXPECT_NEAR(figureAfter(resistance, QStringLiteral("Опір первинної: ")), 271.2, 0.05);
        EXPECT_NEAR(figureAfter(resistance, QStringLiteral("20 °C, ")), 313.9, 0.05);
        QLabel *flux = control<QLabel>(w, "FluxVerdict");
        EXPECT_EQ(tone(flux), present::Tone::Good);
        EXPECT_NEAR(figureAfter(flux->text(), QStringLiteral("B = ")), 0.621, 0.0006);
        EXPECT_NE(flux->text().indexOf(QStringLiteral("межа 0,8 Тл для сталі «гарячекатана»")), -1);
        EXPECT_NEAR(figureAfter(text(w, "DcFluxText"), QStringLiteral("10 %: ")), 0.029, 0.0006);
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("UnitSlipHint")), nullptr);
        EXPECT_EQ(text(w, "WireSource").indexOf(QStringLiteral("http")), -1) << "a short name, not an address";
    });
}

TEST_F(AnalysisWindow, FiguresFollowTheDecimalSeparator)
{
    services().setDecimalSeparator(QChar('.'));
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        EXPECT_EQ(text(w, "ResponseA3"), QStringLiteral("71.4 кГц"));
        EXPECT_EQ(cell(control<QTableWidget>(w, "SectionTable1"), 0, 2), QStringLiteral("0.16 мм (з емаллю 0.194 мм)"));
        EXPECT_TRUE(w->sheetName()->text().endsWith(QStringLiteral("Ламповий підсилювач 40 Вт, аналіз.pdf")));
    });
}

// Each option recomputes the pages at once; a field that does not read leaves them as they were
// and says why.
TEST_F(AnalysisWindow, TheOptionsRecomputeThePagesAtOnce)
{
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        AnalysisOptionsRow *options = w->optionsRow();
        // Two interfaces: P 817 + S 243 + P 816, Ls 8.12 mH, the class-A fH3 beyond the chart.
        options->interfacesBox()->setFocus();
        QTest::keyClick(options->interfacesBox(), Qt::Key_Down);
        QTest::keyClick(options->interfacesBox(), Qt::Key_Down);
        EXPECT_EQ(options->interfacesBox()->currentText(), QStringLiteral("2"));
        QTableWidget *sections = control<QTableWidget>(w, "SectionTable1");
        ASSERT_EQ(sections->rowCount(), 6);
        EXPECT_EQ(cell(sections, 0, 1), QStringLiteral("817"));
        EXPECT_EQ(cell(sections, 2, 1), QStringLiteral("243"));
        EXPECT_EQ(cell(sections, 4, 1), QStringLiteral("816"));
        EXPECT_NE(cell(sections, 2, 6).indexOf(QStringLiteral("кінець — зовнішній")), -1);
        // The turns numbered from 1 without overlap, the centre tap where the headline puts it.
        EXPECT_EQ(cell(sections, 0, 6),
                  QStringLiteral("витки 1…817 від анода A; відвід середньої точки після 816-го витка секції"));
        EXPECT_EQ(cell(sections, 4, 6), QStringLiteral("витки 818…1633 від анода A"));
        // Every cell's text wraps within its row, none cut short.
        for (int r = 0; r < sections->rowCount(); ++r)
            for (int c = 0; c < sections->columnCount(); ++c)
                if (const QTableWidgetItem *item = sections->item(r, c)) {
                    int width = 0;
                    for (int k = 0; k < sections->columnSpan(r, c); ++k)
                        width += sections->columnWidth(c + k);
                    const QRect needed =
                        QFontMetrics(item->font())
                            .boundingRect(QRect(0, 0, width - 8, 100000), Qt::TextWordWrap, item->text());
                    EXPECT_LE(needed.height(), sections->rowHeight(r)) << item->text().toStdString();
                }
        EXPECT_NE(text(w, "SchemeText").indexOf(QStringLiteral("Задано вами")), -1);
        EXPECT_NE(text(w, "LeakageVerdict").indexOf(QStringLiteral("передбачена 8,12 мГн")), -1);
        EXPECT_NEAR(figure(text(w, "ResponseA3")), 164.6, 0.5);
        EXPECT_EQ(text(w, "ResponseHead2"), QStringLiteral("<b>Межа класу B (плече B)</b>"));

        // Class A: one curve, the class-A copper loss.
        options->classBox()->setFocus();
        QTest::keyClick(options->classBox(), Qt::Key_Up);
        EXPECT_EQ(options->classBox()->currentText(), QStringLiteral("A"));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("ResponseHead2")), nullptr);
        EXPECT_NE(text(w, "CopperLoss").indexOf(QStringLiteral("клас A")), -1);

        // The steel sets the flux limit.
        options->steelBox()->setFocus();
        QTest::keyClick(options->steelBox(), Qt::Key_Down);
        EXPECT_NE(text(w, "FluxVerdict").indexOf(QStringLiteral("межа 1 Тл для сталі «холоднокатана нетекстурована»")),
                  -1);

        // A field that does not read: marked, named, the pages untouched; then a good value.
        // Typing "15k" computes with Ri 15 Ω after "15", then the "k" does not read: the pages keep
        // the last value that did.
        type(options->riEdit(), QStringLiteral("15k"));
        QLabel *problem = control<QLabel>(w, "OptionsProblem");
        EXPECT_TRUE(problem->isVisible());
        EXPECT_EQ(problem->text(), QStringLiteral("«Ri, Ом» має бути числом від 0 (Ом) або порожнім."));
        EXPECT_TRUE(options->riEdit()->styleSheet().contains(QStringLiteral("#ffd8d0"))) << "marked";
        EXPECT_EQ(text(w, "ResponseA1"), QStringLiteral("15 Ом"));
        type(options->riEdit(), QStringLiteral("2500"));
        EXPECT_FALSE(problem->isVisible());
        EXPECT_TRUE(options->riEdit()->styleSheet().isEmpty()) << "no longer marked";
        EXPECT_EQ(text(w, "ResponseA1"), QStringLiteral("2500 Ом"));
        EXPECT_NE(text(w, "ResponseAssumptions").indexOf(QStringLiteral("Ri задано вами")), -1);
        type(options->muEdit(), QStringLiteral("786"));
        EXPECT_NEAR(figure(text(w, "InductancePredicted1")), 2 * 14.185, 0.02);
        EXPECT_EQ(beeps(), 0);
    });
}

// A flux limit no steel can carry is refused like any field that does not read, naming the
// saturation of the steel in the row; choosing a steel that saturates lower marks a limit that
// read before.
TEST_F(AnalysisWindow, AFluxLimitAboveTheSteelsSaturationIsRefusedNamingIt)
{
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        const QString sep = services().decimalSeparator();
        AnalysisOptionsRow *options = w->optionsRow();
        QLabel *problem = control<QLabel>(w, "OptionsProblem");
        const QString flux = text(w, "FluxVerdict");
        type(options->bLimitEdit(), QStringLiteral("5"));
        EXPECT_TRUE(problem->isVisible());
        EXPECT_EQ(problem->text(), QStringLiteral("«Межа B, Тл» має бути числом більше 0 і не більше 2 Тл (насичення "
                                                  "вибраної сталі) або порожнім."));
        EXPECT_TRUE(options->bLimitEdit()->styleSheet().contains(QStringLiteral("#ffd8d0")));
        EXPECT_EQ(text(w, "FluxVerdict"), flux) << "the pages keep the last limit that read";

        type(options->bLimitEdit(), QStringLiteral("1") + sep + "5");
        EXPECT_FALSE(problem->isVisible());
        EXPECT_TRUE(options->bLimitEdit()->styleSheet().isEmpty());
        EXPECT_NE(text(w, "FluxVerdict").indexOf(QStringLiteral("межа 1") + sep + "5 Тл"), -1)
            << text(w, "FluxVerdict").toStdString();

        options->steelBox()->setFocus();
        for (int i = 0; i < 3; ++i) // to amorphous, which saturates at 1,56 Тл
            QTest::keyClick(options->steelBox(), Qt::Key_Down);
        EXPECT_TRUE(options->bLimitEdit()->styleSheet().isEmpty()) << "1,5 Тл is below amorphous' 1,56 Тл";
        type(options->bLimitEdit(), QStringLiteral("1") + sep + "6");
        EXPECT_TRUE(options->bLimitEdit()->styleSheet().contains(QStringLiteral("#ffd8d0")));
        EXPECT_EQ(problem->text(), QStringLiteral("«Межа B, Тл» має бути числом більше 0 і не більше 1") + sep +
                                       QStringLiteral("56 Тл (насичення вибраної сталі) або порожнім."));
        options->steelBox()->setFocus();
        QTest::keyClick(options->steelBox(), Qt::Key_Up); // grain-oriented: 1,6 Тл reads again
        EXPECT_TRUE(options->bLimitEdit()->styleSheet().isEmpty());
        EXPECT_FALSE(problem->isVisible());
        EXPECT_EQ(beeps(), 0);
    });
}

// The 8 Ω design of the model: nothing fits on Ш25×50 with the defaults (red); with grade-1 wire,
// an ultralinear Ri of 2.5 kΩ and cold-rolled steel two interfaces go in tightly (amber), and the
// class-B limit misses the upper edge.
TEST_F(AnalysisWindow, AnEightOhmDesignThatOnlyGoesInTightly)
{
    calculate(QStringLiteral("2") + services().decimalSeparator() + "5",
              {{1, "30"},
               {2, "400"},
               {3, "30"},
               {4, "20000"},
               {5, "8"},
               {6, "85"},
               {7, "1"},
               {8, "-38"},
               {9, "30"},
               {10, "22000"},
               {11, "60"},
               {12, "230"},
               {13, "20"},
               {14, "50"}},
              {"5", "1,25", "3,75", "120"});
    ASSERT_TRUE(form4->isVisible());
    inAnalysisWindow([&](TFormAnalysis *w) {
        EXPECT_EQ(tone(control<QLabel>(w, "BuildVerdict")), present::Tone::Bad);
        EXPECT_TRUE(text(w, "BuildVerdict").startsWith(QStringLiteral("Не вміщується: 11,83 мм з 11,5 мм")))
            << text(w, "BuildVerdict").toStdString();
        EXPECT_EQ(tone(control<QLabel>(w, "FluxVerdict")), present::Tone::Bad);
        EXPECT_EQ(tone(control<QLabel>(w, "LeakageVerdict")), present::Tone::Bad);

        AnalysisOptionsRow *options = w->optionsRow();
        options->gradeBox()->setFocus();
        QTest::keyClick(options->gradeBox(), Qt::Key_Up);
        type(options->riEdit(), QStringLiteral("2500"));
        options->steelBox()->setFocus();
        QTest::keyClick(options->steelBox(), Qt::Key_Down);
        EXPECT_EQ(tone(control<QLabel>(w, "BuildVerdict")), present::Tone::Warning);
        EXPECT_TRUE(text(w, "BuildVerdict").startsWith(QStringLiteral("Впритул: 11,01 мм з 11,5 мм")))
            << text(w, "BuildVerdict").toStdString();
        EXPECT_EQ(cell(control<QTableWidget>(w, "SectionTable1"), 2, 2), QStringLiteral("0,9 мм (з емаллю 0,959 мм)"));
        EXPECT_EQ(tone(control<QLabel>(w, "FluxVerdict")), present::Tone::Good);
        QLabel *band = control<QLabel>(w, "BandVerdict");
        EXPECT_EQ(tone(band), present::Tone::Warning);
        EXPECT_NE(band->text().indexOf(QStringLiteral("забезпечено в класі A; у межі класу B верхня межа 15,7 кГц")),
                  -1)
            << band->text().toStdString();
    });
}

// Millimetres typed into the centimetre fields (30, 60, 15, 45) give a core far too big: the
// winding page says so.
TEST_F(AnalysisWindow, AHintWhenTheCoreLooksTypedInMillimetres)
{
    calculate(QStringLiteral("30"), {}, {"60", "15", "45", "70"});
    ASSERT_TRUE(form4->isVisible());
    inAnalysisWindow([&](TFormAnalysis *w) {
        QLabel *hint = w->findChild<QLabel *>(QStringLiteral("UnitSlipHint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(tone(hint), present::Tone::Warning);
        EXPECT_NE(hint->text().indexOf(QStringLiteral("можливо, ви ввели міліметри?")), -1);
    });
}

// Escape closes the window like "Закрити", wherever the focus is.
TEST_F(AnalysisWindow, EscapeCloses)
{
    calculate();
    const std::function<QWidget *(TFormAnalysis *)> focus[] = {
        [](TFormAnalysis *w) { return static_cast<QWidget *>(w->pages()->tabBar()); },
        [](TFormAnalysis *w) { return static_cast<QWidget *>(w->optionsRow()->riEdit()); },
        [](TFormAnalysis *w) { return static_cast<QWidget *>(w->sheetName()); },
        [](TFormAnalysis *w) { return static_cast<QWidget *>(w->saveButton()); },
    };
    for (const auto &where : focus) {
        // The window must close by the key alone (the modal display ends once the key's handler returns).
        inAnalysisWindow(
            [&](TFormAnalysis *w) {
                QWidget *target = where(w);
                target->setFocus();
                QTest::keyClick(target, Qt::Key_Escape);
            },
            false);
        EXPECT_FALSE(watchdogFired());
    }
    EXPECT_EQ(beeps(), 0);
}

// A PDF as a reader needs it: the header, the pages, the trailer.
void expectSheetPdf(const QByteArray &bytes)
{
    EXPECT_TRUE(bytes.startsWith("%PDF-1.")) << bytes.left(20).toStdString();
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    const QString text = QString::fromLatin1(bytes);
    EXPECT_GE(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 4);
    EXPECT_GT(bytes.size(), 5000);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Saving the sheet: the dialog, the name field, the errors.
class AnalysisSaving : public AnalysisWindow {
protected:
    // Runs `action` on the sheet's save dialog (or the dialog of that name) once it is up.
    void whenDialog(std::function<void(QFileDialog *)> action, const char *name = kSheetSaveDialogName)
    {
        when(
            [name] {
                auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                return d && d->isVisible() && d->objectName() == QString::fromLatin1(name);
            },
            [action] { action(qobject_cast<QFileDialog *>(QApplication::activeModalWidget())); });
    }

    // Types the name (ASCII, as QTest types) into the dialog, or keeps the proposed one when
    // `name` is empty, and presses Enter, as a user accepts it.
    void accept(QFileDialog *dialog, const QString &name = QString())
    {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        if (!name.isEmpty())
            type(edit, name);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Every text the dialog shows or tells on hovering, besides file names.
    static QStringList dialogTexts(QFileDialog *dialog)
    {
        QStringList texts{dialog->windowTitle()};
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisible())
                texts << label->text();
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->isVisible())
                texts << button->text() << button->toolTip();
        for (QHeaderView *header : dialog->findChildren<QHeaderView *>())
            if (header->model())
                for (int c = 0; c < header->model()->columnCount(); ++c)
                    texts << header->model()->headerData(c, Qt::Horizontal).toString();
        texts.removeAll(QString());
        return texts;
    }
};

TEST_F(AnalysisSaving, TheDialogInUkrainianSavesAndAsksBeforeReplacing)
{
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        const QString proposed = folder + QStringLiteral("Ламповий підсилювач 40 Вт, аналіз.pdf");
        EXPECT_EQ(w->sheetName()->text(), proposed);
        bool shown = false;
        whenDialog([&](QFileDialog *dialog) {
            shown = true;
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Зберегти аркуш аналізу"));
            EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            const QStringList texts = dialogTexts(dialog);
            EXPECT_TRUE(texts.contains(QStringLiteral("&Зберегти")) || texts.contains(QStringLiteral("Зберегти")));
            for (const QString &t : texts)
                EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")))) << t.toStdString();
            EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                      QStringLiteral("Ламповий підсилювач 40 Вт, аналіз.pdf"));
            accept(dialog);
        });
        click(w->saveButton());
        EXPECT_TRUE(shown);
        expectSheetPdf(readFile(proposed));
        EXPECT_EQ(w->statusLine()->text(), QStringLiteral("Аркуш збережено: «%1».").arg(proposed));

        // The same name again: the dialog asks in Ukrainian; "Ні" keeps the file, "Так" replaces it.
        QFile::resize(proposed, 10);
        whenDialog([&](QFileDialog *dialog) { accept(dialog); }); // the proposed name again
        std::vector<uitest::SeenBox> boxes = answeringBoxes([&] { click(w->saveButton()); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.indexOf(QStringLiteral("вже існує")), -1) << boxes[0].text.toStdString();
        EXPECT_EQ(boxes[0].buttons, QStringList({QStringLiteral("Так"), QStringLiteral("Ні")}));
        expectSheetPdf(readFile(proposed));
    });
}

// A figure changed by hand on the results window (its fields are editable) does not pass for a
// computed one on the sheet: the sheet lists the calculation's figures, from which its pages wind
// the transformer, marks the changed ones and names both values; read back as a reader's tools
// read it.
TEST_F(AnalysisSaving, AFigureChangedByHandIsMarkedWithBothValues)
{
    calculate();
    const QChar sep = services().decimalSeparator();
    type(form4->field(1), QStringLiteral("1777"));             // n1, computed 1633
    type(form4->field(7), QStringLiteral("0") + sep + "0123"); // sigma, which the table leaves out
    type(form4->field(9), QStringLiteral(" 4051 "));           // Raa as computed, with spaces: unchanged
    inAnalysisWindow([&](TFormAnalysis *w) {
        const QString file = folder + QStringLiteral("changed.pdf");
        type(w->sheetName(), file);
        QTest::keyClick(w->sheetName(), Qt::Key_Return);
        const QString text = uitest::squeezed(uitest::pdfText(file));
        ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) reads the sheet back";
        EXPECT_TRUE(text.contains(QStringLiteral("n11633*"))) << "the computed n1, marked";
        EXPECT_TRUE(text.contains(QStringLiteral("sigma0") + sep + "00806*")) << "sigma joins the table";
        EXPECT_TRUE(text.contains(QStringLiteral("Raa,Ом4051d1"))) << "Raa unchanged: no mark";
        const QString note = QStringLiteral("* Змінено вручну у вікні «Результат»: n1 — 1777 (розраховано 1633); "
                                            "sigma — 0,0123 (розраховано 0,00806).");
        EXPECT_TRUE(text.contains(uitest::squeezed(QString(note).replace(',', sep)))) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("1777")), 1) << "the hand-typed n1 only in the note";
        // The winding page winds the computed turns.
        EXPECT_TRUE(text.contains(QStringLiteral("витків:1633"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("1.Первинна1633"))) << text.toStdString();
    });
}

TEST_F(AnalysisSaving, CancellingTheDialogWritesNothing)
{
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        whenDialog([](QFileDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        click(w->saveButton());
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(w->statusLine()->text(), QString());
        EXPECT_TRUE(w->isVisible()) << "Escape closed the dialog, not the window";
    });
}

// A fresh account has no Documents folder yet: the dialog creates the proposed folder, and where
// it cannot, starts in the home folder.
TEST_F(AnalysisSaving, AFreshAccountsMissingFolderIsCreatedOrTheHomeFolderOffered)
{
    const QString home = tempPath() + QStringLiteral("/home");
    ASSERT_TRUE(QDir().mkpath(home));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    const QString fresh = tempPath() + QStringLiteral("/fresh/Documents/");
    QFile blocker(tempPath() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString impossible = tempPath() + QStringLiteral("/file/Documents/");
    calculate();
    for (const auto &folders : {std::pair{fresh, fresh}, std::pair{impossible, home + "/"}}) {
        const QString expected = folders.second; // a plain name: lambdas capture it
        form<TForm6>()->setReportFolder(folders.first);
        inAnalysisWindow([&](TFormAnalysis *w) {
            whenDialog([&](QFileDialog *dialog) {
                EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(expected).canonicalPath());
                accept(dialog, QStringLiteral("sheet.pdf"));
            });
            click(w->saveButton());
            expectSheetPdf(readFile(expected + QStringLiteral("sheet.pdf")));
        });
    }
    qputenv("HOME", oldHome);
}

// Enter in the name field saves to the name as typed; an existing file only on a second Enter,
// and the line that says so keeps its instruction whole, however long the path.
TEST_F(AnalysisSaving, EnterSavesAndTheExistsLineKeepsItsInstruction)
{
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        const QString deep = folder + QStringLiteral("a very long name of a folder for the sheets/").repeated(4);
        ASSERT_TRUE(QDir().mkpath(deep));
        const QString existing = deep + QStringLiteral("an old sheet of the 40 W amplifier.pdf");
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("keep me");
        old.close();
        type(w->sheetName(), existing);
        QTest::keyClick(w->sheetName(), Qt::Key_Return);
        EXPECT_EQ(readFile(existing), QByteArray("keep me"));
        QLabel *status = w->statusLine();
        EXPECT_TRUE(status->text().startsWith(QStringLiteral("Файл «")));
        EXPECT_TRUE(status->text().endsWith(QStringLiteral("» вже існує. Натисніть Enter ще раз, щоб замінити його.")));
        EXPECT_NE(status->text().indexOf(QChar(0x2026)), -1) << "the path is elided";
        EXPECT_LE(status->fontMetrics()
                      .boundingRect(QRect(0, 0, status->width(), 10000), Qt::TextWordWrap, status->text())
                      .height(),
                  status->height());
        EXPECT_EQ(status->toolTip(), existing);
        QTest::keyClick(w->sheetName(), Qt::Key_Return);
        expectSheetPdf(readFile(existing));
        EXPECT_TRUE(status->text().startsWith(QStringLiteral("Аркуш збережено: «")));
    });
}

TEST_F(AnalysisSaving, AnUnwritableNameGivesAUkrainianBox)
{
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        const QString name = folder + QStringLiteral("no such folder/x.pdf");
        type(w->sheetName(), name);
        const QString before = w->statusLine()->text();
        const auto boxes = answeringBoxes([&] { QTest::keyClick(w->sheetName(), Qt::Key_Return); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Valvorix"));
        EXPECT_EQ(boxes[0].text,
                  QStringLiteral("Не вдалося записати файл «%1»: теки «%2» немає.")
                      .arg(reportFullPath(name), QDir::cleanPath(folder + QStringLiteral("no such folder"))));
        EXPECT_EQ(w->statusLine()->text(), before);
        EXPECT_FALSE(QFile::exists(name));
    });
}

// "Експорт SPICE…": in the save strip beside the sheet's button, over no other control, its tab
// stop after "Закрити".
TEST_F(AnalysisWindow, TheSpiceButtonSitsInTheSaveStripAndTabsAfterClose)
{
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        QPushButton *spice = w->spiceButton();
        ASSERT_NE(spice, nullptr);
        EXPECT_EQ(spice->text(), QStringLiteral("Експорт SPICE…"));
        EXPECT_TRUE(spice->isVisible());
        EXPECT_EQ(spice->parentWidget(), w->saveButton()->parentWidget()) << "in the save strip";
        EXPECT_EQ(spice->geometry().top(), w->saveButton()->geometry().top());
        EXPECT_GT(spice->geometry().left(), w->saveButton()->geometry().right());
        EXPECT_LT(spice->geometry().right(), w->closeButton()->geometry().left());
        QFontMetrics metrics(spice->font());
        EXPECT_GE(spice->width(), metrics.horizontalAdvance(spice->text()) + 8) << "the caption whole";
        for (QWidget *other : spice->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (other != spice && other->isVisible()) {
                EXPECT_FALSE(other->geometry().intersects(spice->geometry())) << other->objectName().toStdString();
            }
        const QStringList walk = tabWalk(w);
        const qsizetype close = walk.indexOf(QStringLiteral("Button2"));
        ASSERT_GE(close, 0) << walk.join(' ').toStdString();
        EXPECT_EQ(walk.value(close - 2), QStringLiteral("Edit1"));
        EXPECT_EQ(walk.value(close - 1), QStringLiteral("Button1"));
        EXPECT_EQ(walk.value(close + 1), QStringLiteral("ButtonSpice")) << walk.join(' ').toStdString();
    });
}

// The netlist of the transformer the pages show, with the options as set in the window, through
// the save dialog (in Ukrainian, at the proposed name beside the sheet's); run in ngspice it gives
// the window's own corners. The same name again: the dialog asks, "Ні" keeps the file, "Так"
// replaces it.
TEST_F(AnalysisSaving, SpiceExportWritesTheShownTransformerAndAsksBeforeReplacing)
{
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        AnalysisOptionsRow *options = w->optionsRow();
        options->interfacesBox()->setFocus();
        QTest::keyClick(options->interfacesBox(), Qt::Key_Down);
        QTest::keyClick(options->interfacesBox(), Qt::Key_Down); // n = 2
        ASSERT_EQ(w->view().options.interfaces, 2);
        const QString proposed = folder + QStringLiteral("Ламповий підсилювач 40 Вт, трансформатор.cir");
        bool shown = false;
        whenDialog(
            [&](QFileDialog *dialog) {
                shown = true;
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Експорт SPICE"));
                EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
                EXPECT_EQ(dialog->nameFilters(), QStringList(QStringLiteral("Список з'єднань SPICE (*.cir)")));
                for (const QString &t : dialogTexts(dialog)) // SPICE is the format's name
                    EXPECT_FALSE(QString(t)
                                     .remove(QStringLiteral("SPICE"))
                                     .contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))))
                        << t.toStdString();
                EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                          QStringLiteral("Ламповий підсилювач 40 Вт, трансформатор.cir"));
                accept(dialog);
            },
            kSpiceDialogName);
        click(w->spiceButton());
        EXPECT_TRUE(shown);
        const QByteArray written = readFile(proposed);
        ASSERT_FALSE(written.isEmpty());
        EXPECT_TRUE(written.contains("\n.subckt VALVORIX_OT "));
        const spicetest::NgspiceRun run = spicetest::runNgspice(written.toStdString());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const winding::CurveResult &classA = w->view().winding->response->classA;
        for (const auto &[measure, model] :
             {std::pair{"fl3_a", classA.curve.fL3}, {"fh3_a", classA.curve.fH3}, {"fl1_a", classA.curve.fL1}}) {
            ASSERT_TRUE(run.value(measure)) << measure << run.output;
            EXPECT_NEAR(*run.value(measure) / model.value(), 1, 0.02) << measure;
        }
        EXPECT_EQ(w->statusLine()->text(), QStringLiteral("Список з'єднань SPICE збережено: «%1».").arg(proposed));

        // Again: the dialog asks in Ukrainian before replacing; "Ні" goes back to it (cancelled
        // then), and the old file stays.
        QFile::resize(proposed, 10);
        std::vector<QString> questions;
        whenDialog(
            [&](QFileDialog *dialog) {
                when(
                    [] {
                        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                        return box && box->isVisible();
                    },
                    [&] {
                        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                        questions.push_back(box->text());
                        for (QAbstractButton *b : box->buttons())
                            if (b->text().remove(QChar('&')) == QStringLiteral("Ні"))
                                QTest::mouseClick(b, Qt::LeftButton);
                        // Back in the dialog: cancelled.
                        whenDialog([](QFileDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }, kSpiceDialogName);
                    });
                accept(dialog);
            },
            kSpiceDialogName);
        click(w->spiceButton());
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].indexOf(QStringLiteral("вже існує")), -1) << questions[0].toStdString();
        EXPECT_EQ(QFile(proposed).size(), 10) << "kept";

        whenDialog([&](QFileDialog *dialog) { accept(dialog); }, kSpiceDialogName);
        const std::vector<uitest::SeenBox> boxes = answeringBoxes([&] { click(w->spiceButton()); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].buttons, QStringList({QStringLiteral("Так"), QStringLiteral("Ні")}));
        EXPECT_EQ(readFile(proposed), written) << "replaced";
    });
}

// A name that cannot be written: the standard box in Ukrainian names the file and why, and the
// status line stays as it was.
TEST_F(AnalysisSaving, SpiceExportToAnUnwritableNameGivesAUkrainianBox)
{
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        const QString name = folder + QStringLiteral("no such folder/x.cir");
        whenDialog(
            [&](QFileDialog *dialog) {
                dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
                accept(dialog);
            },
            kSpiceDialogName);
        const auto boxes = answeringBoxes([&] { click(w->spiceButton()); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text,
                  QStringLiteral("Не вдалося записати файл «%1»: теки «%2» немає.")
                      .arg(reportFullPath(name), QDir::cleanPath(folder + QStringLiteral("no such folder"))));
        EXPECT_EQ(w->statusLine()->text(), QString());
        EXPECT_FALSE(QFile::exists(name));
    });
}

// Another user's link planted under the chosen name in a shared folder: the box says the save is
// refused and why, and the file it points at is neither created nor replaced.
TEST_F(AnalysisSaving, SpiceExportOverAnotherUsersLinkIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting a link of another user takes the superuser";
    const QString shared = tempPath() + QStringLiteral("/shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::Permissions::fromInt(0x7777)));
    const QString target = tempPath() + QStringLiteral("/own.cir");
    const QString link = shared + QStringLiteral("/x.cir");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        whenDialog(
            [&](QFileDialog *dialog) {
                dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(link);
                accept(dialog);
            },
            kSpiceDialogName);
        const auto boxes = answeringBoxes([&] { click(w->spiceButton()); }); // "Так" to the replace question
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.back().text.indexOf(QStringLiteral("посилання іншого користувача")), -1)
            << boxes.back().text.toStdString();
        EXPECT_FALSE(QFile::exists(target));
    });
}

TEST_F(AnalysisWindow, RefusedWithoutADoneCalculation)
{
    // Nothing calculated yet.
    auto boxes = answeringBoxes([&] { EXPECT_FALSE(openAnalysis(nullptr)); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(kAnalysisRefused));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(app::window<TFormAnalysis>(), nullptr);

    // A done calculation, then back to the transformer window and a core that is too small: the
    // record now holds the small core with the old figures, and the analysis stays shut.
    calculate();
    ASSERT_TRUE(form4->isVisible());
    click(control<QPushButton>(form4, "Button2")); // "<Назад"
    ASSERT_TRUE(form2->isVisible());
    calculate(QStringLiteral("1"));
    EXPECT_EQ(control<QLabel>(form2, "Label12")->text(), QStringLiteral("Малий трансформатор"));
    services().clear();
    boxes = answeringBoxes([&] { EXPECT_FALSE(openAnalysis(nullptr)); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(kAnalysisRefused));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(app::window<TFormAnalysis>(), nullptr);
}

// A calculation that gets through but leaves figures the analysis cannot use: "Аналіз…" beeps and
// says which field stops it, rather than that nothing was calculated.
TEST_F(AnalysisWindow, RefusalNamesTheFieldThatStopsTheAnalysis)
{
    calculate(QStringLiteral("3"), {{1, "40"},
                                    {2, "400"},
                                    {3, "60"},
                                    {4, "20000"},
                                    {5, "90"},
                                    {6, "85"},
                                    {7, "2"},
                                    {8, "-30"},
                                    {9, "20"},
                                    {10, "-15000"},
                                    {11, "80"},
                                    {12, "170"},
                                    {13, "12"},
                                    {14, "60"}});
    ASSERT_TRUE(form4->isVisible());
    services().clear();
    const auto boxes = answeringBoxes([&] { click(control<QPushButton>(form4, "Button4")); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Аналіз неможливий через поле «Ri, Ом» першого вікна: внутрішній опір "
                                            "лампи не може бути від'ємним."));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(app::window<TFormAnalysis>(), nullptr);
    EXPECT_TRUE(form4->isVisible());
}

} // namespace
