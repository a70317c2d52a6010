// The taps of the analysis window's options row as a user meets them: the screen tap fraction and
// the loudspeaker taps typed into their fields, the winding page's taps, the red field and its
// Ukrainian text for every value refused, the Tab order, the texts kept for the next opening, and
// the fraction offered by the handbook's ultralinear point.
#include "tests/gui/text_keys.h"
#include "tests/gui/ui_fixture.h"

#include "forms/Unit1.h"
#include "forms/Unit19.h"
#include "forms/Unit2.h"
#include "forms/Unit4.h"
#include "forms/UnitAnalysis.h"
#include "forms/analysis_options.h"
#include "forms/design_keeper.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

class AnalysisTaps : public uitest::UiTestFixture {
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        createStartupWindows();
        form1 = form<TForm1>();
        form2 = form<TForm2>();
        form4 = form<TForm4>();
        app::show(form1);
        sep = services().decimalSeparator();
    }

    // The first window's fields given (the others as they stand), then Enter through the core type
    // dialog, the transformer window's a, b, y, h, Iz and efficiency, and Enter there.
    void calculate(const std::vector<std::pair<int, QString>> &stage, const std::array<QString, 6> &core)
    {
        for (const auto &[edit, text] : stage)
            type(form1->field(edit), text);
        TForm19 *form19 = form<TForm19>();
        whenModal(form19, [this, form19] { click(control<QPushButton>(form19, "Button1")); });
        QTest::keyClick(form1->field(14), Qt::Key_Return);
        ASSERT_TRUE(form2->isVisible());
        for (int edit = 1; edit <= 6; ++edit)
            type(form2->field(edit), core[static_cast<std::size_t>(edit - 1)]);
        answeringBoxes([&] { QTest::keyClick(form2->field(6), Qt::Key_Return); });
        ASSERT_TRUE(form4->isVisible());
    }

    // The worked case with an 8 Ω load: n1 1633, n2 73 on Ш30×60.
    void calculateWorkedAtEightOhms()
    {
        std::vector<std::pair<int, QString>> stage;
        for (const auto &[edit, text] : uitest::workedStageFields())
            stage.emplace_back(edit, edit == 5 ? QStringLiteral("8") : text);
        calculate(stage, uitest::workedCoreFields(sep));
    }

    // Presses "Аналіз…" and runs `action` in the analysis window, then closes it with "Закрити".
    void inAnalysisWindow(const std::function<void(TFormAnalysis *)> &action)
    {
        bool ran = false;
        when(
            [] {
                TFormAnalysis *w = app::window<TFormAnalysis>();
                return w && w->isVisible() && app::isShownModally(w);
            },
            [&] {
                TFormAnalysis *w = app::window<TFormAnalysis>();
                action(w);
                ran = true;
                click(w->closeButton());
            });
        click(control<QPushButton>(form4, "Button4"));
        EXPECT_TRUE(ran);
        EXPECT_EQ(app::window<TFormAnalysis>(), nullptr);
    }

    static QString label(QWidget *w, const char *name)
    {
        const QLabel *l = w->findChild<QLabel *>(QString::fromLatin1(name));
        return l ? l->text() : QString();
    }
    static QString cell(QTableWidget *table, int row, int column)
    {
        const QTableWidgetItem *item = table ? table->item(row, column) : nullptr;
        return item ? item->text() : QString();
    }
    static bool marked(const QLineEdit *edit) { return edit->styleSheet().contains(QStringLiteral("#ffd8d0")); }

    TForm1 *form1 = nullptr;
    TForm2 *form2 = nullptr;
    TForm4 *form4 = nullptr;
    QChar sep;
};

// Typed as a user types them, the taps show on the winding page at once; Tab runs from μ_eff to
// the fraction, the taps and then the sheet's name; the texts are there again at the next opening.
TEST_F(AnalysisTaps, TheTapsTypedShowOnTheWindingPageAndStayForTheNextOpening)
{
    calculateWorkedAtEightOhms();
    inAnalysisWindow([&](TFormAnalysis *w) {
        AnalysisOptionsRow *options = w->optionsRow();
        EXPECT_TRUE(options->ulEdit()->text().isEmpty());
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("ScreenTapsHead")), nullptr) << "no taps without the options";
        EXPECT_EQ(w->findChild<QTableWidget *>(QStringLiteral("SecondaryTapTable")), nullptr);

        // Tab order: … μ_eff, the fraction, the taps, the sheet's name.
        options->muEdit()->setFocus();
        QTest::keyClick(options->muEdit(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), options->ulEdit());
        uitest::typeText(options->ulEdit(), QStringLiteral("0") + sep + "43");
        QTest::keyClick(options->ulEdit(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), options->tapsEdit());
        uitest::typeText(options->tapsEdit(), QStringLiteral("4; 8; 16"));
        QTest::keyClick(options->tapsEdit(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), w->sheetName());
        options->muEdit()->setFocus();
        EXPECT_EQ(tabWalk(w).mid(0, 6), QStringList({"MuEdit", "UlEdit", "TapsEdit", "Edit1", "Button1", "Button2"}));

        EXPECT_EQ(label(w, "ScreenTapsHead"), QStringLiteral("<b>Відводи екранних сіток (ультралінійне ввімкнення, "
                                                             "43 %)</b>"));
        EXPECT_TRUE(label(w, "ScreenTap1")
                        .startsWith(QStringLiteral(
                            "Половина A (анод A — середня точка, 816 витків): відвід після 465-го витка від анода A — "
                            "351 виток від середньої точки (43 %); секція 1, шар 3, після 95-го з 185 витків шару")))
            << label(w, "ScreenTap1").toStdString();
        EXPECT_NE(label(w, "ScreenTap2").indexOf(QStringLiteral("відвід після 1167-го витка від анода A")), -1);
        QTableWidget *taps = w->findChild<QTableWidget *>(QStringLiteral("SecondaryTapTable"));
        ASSERT_NE(taps, nullptr);
        ASSERT_EQ(taps->rowCount(), 3);
        EXPECT_EQ(cell(taps, 0, 0), QStringLiteral("4 Ом"));
        EXPECT_EQ(cell(taps, 0, 1), QStringLiteral("52"));
        EXPECT_EQ(cell(taps, 1, 0), QStringLiteral("8 Ом (Rн проекту)"));
        EXPECT_EQ(cell(taps, 2, 1), QStringLiteral("103"));
        EXPECT_EQ(cell(taps, 2, 2), QStringLiteral("4022 Ом (−0") + sep + QStringLiteral("7 %)"));
        EXPECT_EQ(cell(taps, 2, 4), QStringLiteral("секція 2, кінець шару 3 (кінець секції)"));
        // The section table winds the largest tap; the response and the copper loss are for Rn.
        EXPECT_EQ(cell(w->findChild<QTableWidget *>(QStringLiteral("SectionTable1")), 2, 1), QStringLiteral("103"));
        const QString forRn = QStringLiteral("АЧХ і втрати в міді розраховано для Rн = 8 Ом (відвід 8 Ом).");
        EXPECT_EQ(label(w, "ResponseTapNote"), forRn);
        EXPECT_EQ(label(w, "CopperTapNote"), forRn);
        EXPECT_FALSE(control<QLabel>(w, "OptionsProblem")->isVisible());
        EXPECT_EQ(beeps(), 0);
    });
    inAnalysisWindow([&](TFormAnalysis *w) {
        EXPECT_EQ(w->optionsRow()->ulEdit()->text(), QStringLiteral("0") + sep + "43");
        EXPECT_EQ(w->optionsRow()->tapsEdit()->text(), QStringLiteral("4; 8; 16"));
        EXPECT_NE(w->findChild<QTableWidget *>(QStringLiteral("SecondaryTapTable")), nullptr) << "computed at once";
    });
    EXPECT_EQ(designKeeper()->analysisTexts()[design::AnalysisOption::Taps], "4; 8; 16");
}

// Every refused value: the field turns red, the row names what it must be, the pages keep the last
// options that read; emptied, the field is plain again and the taps go.
TEST_F(AnalysisTaps, EveryRefusedTapValueMarksItsFieldAndSaysWhy)
{
    calculateWorkedAtEightOhms();
    inAnalysisWindow([&](TFormAnalysis *w) {
        AnalysisOptionsRow *options = w->optionsRow();
        QLabel *problem = control<QLabel>(w, "OptionsProblem");
        type(options->tapsEdit(), QStringLiteral("4; 8; 16"));
        ASSERT_NE(w->findChild<QTableWidget *>(QStringLiteral("SecondaryTapTable")), nullptr);
        type(options->tapsEdit(), QString());
        struct Case {
            bool ul;
            QString text, message;
        };
        const QString taps = QStringLiteral("«Відводи вторинної, Ом» має містити ");
        const QString ulWanted = QStringLiteral("«УЛ-відвід, частка» має бути числом більше 0 і менше 1 або порожнім.");
        const Case cases[] = {
            {true, QStringLiteral("1") + sep + "2", ulWanted},
            {true, QStringLiteral("0"), ulWanted},
            {true, QStringLiteral("43"), ulWanted},
            {true, QStringLiteral("0,4x"), ulWanted},
            {false, QStringLiteral("4; 8; 16; 32"), taps + QStringLiteral("не більше трьох опорів або бути порожнім.")},
            {false, QStringLiteral("0; 8"), taps + QStringLiteral("лише додатні опори (Ом) або бути порожнім.")},
            {false, QStringLiteral("8; Ом"), taps + QStringLiteral("лише додатні опори (Ом) або бути порожнім.")},
            {false, QStringLiteral("8; 16; 8"), taps + QStringLiteral("різні опори або бути порожнім.")},
            {false, QStringLiteral("4; 16"),
             taps + QStringLiteral("опір навантаження проекту Rн = 8 Ом або бути порожнім.")},
            {false, QStringLiteral("8; 1e20"),
             taps + QStringLiteral("опори, що дають від 1 до 10⁹ витків (n2·√(R/Rн)) або бути порожнім.")},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.text.toStdString());
            QLineEdit *edit = c.ul ? options->ulEdit() : options->tapsEdit();
            uitest::retype(edit, c.text);
            EXPECT_TRUE(marked(edit));
            EXPECT_TRUE(problem->isVisible());
            EXPECT_EQ(problem->text(), c.message);
            type(edit, QString());
            EXPECT_FALSE(marked(edit));
            EXPECT_FALSE(problem->isVisible());
        }
        EXPECT_EQ(w->findChild<QTableWidget *>(QStringLiteral("SecondaryTapTable")), nullptr);
        // Taps without the design's Rn never read on the way ("4", "4;", "4; 1", "4; 16"): the pages
        // keep the last options that did.
        type(options->tapsEdit(), QStringLiteral("4; 16"));
        EXPECT_EQ(w->view().options.taps, std::vector<double>{});
        EXPECT_EQ(w->findChild<QTableWidget *>(QStringLiteral("SecondaryTapTable")), nullptr);
        EXPECT_EQ(beeps(), 0);
    });
}

// The handbook's ultralinear point gives the fraction: EL84 at 300 V with the screens on 43 % of
// the turns, chosen in the real handbook, opens the analysis with 0,43 in the field and the taps
// on the winding page.
TEST_F(AnalysisTaps, TheHandbooksUltralinearPointOffersItsFraction)
{
    form1->connectHandbook(ZUVAZOZI_LIBRARY);
    form1->handbookButton()->setEnabled(true);
    const QLocale before;
    QLocale::setDefault(sep == QLatin1Char(',') ? QLocale(QLocale::Ukrainian, QLocale::Ukraine) : QLocale::c());
    when(
        [] {
            QWidget *modal = QApplication::activeModalWidget();
            return modal && modal->objectName() == QStringLiteral("TubePicker") && modal->isVisible();
        },
        [] {
            auto *search = QApplication::activeModalWidget()->findChild<QLineEdit *>(QStringLiteral("Search"));
            ASSERT_TRUE(search);
            search->setFocus();
            uitest::typeText(search, QStringLiteral("EL84"));
            for (int i = 0; i < 4; ++i) // 250 V, 300 V, 300 V sine, ultralinear 20 %, ultralinear 43 %
                QTest::keyClick(search, Qt::Key_Down);
            QTest::keyClick(search, Qt::Key_Return);
        });
    EXPECT_TRUE(answeringBoxes([&] { click(form1->handbookButton()); }).empty());
    ASSERT_TRUE(form1->chosenPoint());
    ASSERT_EQ(form1->chosenPoint()->point.connection.value_or(""), "ultralinear 43");
    // The handbook filled Ea, Uc1, Pa max, Ri and Ia norm; the rest typed (8 Ω, Ш30×45).
    calculate({{1, "10"}, {3, "30"}, {4, "20000"}, {5, "8"}, {6, "85"}, {7, "1"}, {11, "40"}, {12, "100"}, {13, "5"}},
              {"3", QStringLiteral("4") + sep + "5", QStringLiteral("1") + sep + "5", QStringLiteral("4") + sep + "5",
               "70", "85"});
    ASSERT_TRUE(form1->chosenPoint()) << "the typed fields are not the handbook's";
    inAnalysisWindow([&](TFormAnalysis *w) {
        EXPECT_EQ(w->optionsRow()->ulEdit()->text(), QStringLiteral("0") + sep + "43");
        EXPECT_EQ(label(w, "ScreenTapsHead"), QStringLiteral("<b>Відводи екранних сіток (ультралінійне ввімкнення, "
                                                             "43 %)</b>"));
        EXPECT_NE(label(w, "ScreenTap1").indexOf(QStringLiteral("942 витки від середньої точки")), -1)
            << label(w, "ScreenTap1").toStdString(); // 0,43 × 4383/2 = 942,3
        // Emptied by the user, no taps; the emptied field is what the design keeps.
        type(w->optionsRow()->ulEdit(), QString());
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("ScreenTapsHead")), nullptr);
    });
    EXPECT_EQ(designKeeper()->analysisTexts()[design::AnalysisOption::Ul], "");
    QLocale::setDefault(before);
}

} // namespace
