// The analysis window, reached by "Аналіз…" on the results window after the calculation a user
// types; its three pages, its sheet saved into a temporary folder, and its refusal after a
// calculation that did not get through.
#include "tests/gui/ui_fixture.h"

#include "forms/Unit1.h"
#include "forms/Unit19.h"
#include "forms/Unit2.h"
#include "forms/Unit4.h"
#include "forms/Unit6.h"
#include "forms/UnitAnalysis.h"
#include "report/report_file.h"

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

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

    // The worked case typed into the first window and the transformer window; `a` is the core's a,
    // `ri` the tube's internal resistance.
    void calculate(const QString &a = QStringLiteral("3"), const QString &ri = QStringLiteral("15000"))
    {
        const std::pair<int, const char *> stage[] = {{1, "40"},  {2, "400"},  {3, "60"},  {4, "20000"}, {5, "90"},
                                                      {6, "85"},  {7, "2"},    {8, "-30"}, {9, "20"},    {10, "15000"},
                                                      {11, "80"}, {12, "170"}, {13, "12"}, {14, "60"}};
        if (!form2->isVisible()) {
            for (const auto &[edit, text] : stage)
                type(form1->field(edit), edit == 10 ? ri : QString::fromUtf8(text));
            TForm19 *form19 = form<TForm19>();
            whenModal(form19, [this, form19] { click(control<QPushButton>(form19, "Button1")); });
            QTest::keyClick(form1->field(14), Qt::Key_Return);
            ASSERT_TRUE(form2->isVisible());
        }
        const QChar sep = services().decimalSeparator();
        const QString core[] = {a, "6", QStringLiteral("1") + sep + "5", QStringLiteral("4") + sep + "5", "70", "85"};
        for (int edit = 1; edit <= 6; ++edit)
            type(form2->field(edit), core[edit - 1]);
        answeringBoxes([&] { QTest::keyClick(form2->field(6), Qt::Key_Return); });
    }

    // Presses "Аналіз…" and runs `action` in the analysis window while it is shown modally.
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
                EXPECT_FALSE(app::isUsable(form4)) << "modal over the results window";
                action(w);
                ran = true;
                if (app::window<TFormAnalysis>() && w->isVisible())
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
    EXPECT_EQ(tabWalk(form4), QStringList({"Button3", "Edit10", "Button4", "Button1", "Edit1", "Edit2", "Edit3",
                                           "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit11", "Button2"}));
}

TEST_F(AnalysisWindow, ThreePagesWithTheWorkedCasesFigures)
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
        EXPECT_EQ(text(w, "LoadLineValue2"), QStringLiteral("400 В; 12 мА"));
        EXPECT_EQ(text(w, "LoadLineValue3"), QStringLiteral("400 В; 60 мА"));
        EXPECT_EQ(text(w, "LoadLineValue4"), QStringLiteral("20 Вт"));
        EXPECT_GE(w->loadLineView()->chart()->series().size(), 5);

        QTest::keyClick(pages->tabBar(), Qt::Key_Right);
        EXPECT_EQ(pages->currentIndex(), 1);
        EXPECT_EQ(text(w, "ResponseValue1"), QStringLiteral("15000 Ом"));
        EXPECT_EQ(text(w, "ResponseValue2"), QStringLiteral("35,8 Гц"));
        EXPECT_EQ(text(w, "ResponseValue3"), QStringLiteral("26527 Гц"));
        EXPECT_EQ(text(w, "ResponseValue4"), QStringLiteral("60 – 20000 Гц"));

        QTest::keyClick(pages->tabBar(), Qt::Key_Right);
        EXPECT_EQ(pages->currentIndex(), 2);
        EXPECT_EQ(text(w, "WindingPrimary1"), QStringLiteral("1633 (2 × половини: 816 + 817)"));
        EXPECT_EQ(text(w, "WindingSecondary1"), QStringLiteral("243"));
        EXPECT_EQ(text(w, "WindingPrimary2"), QStringLiteral("0,153"));
        EXPECT_EQ(text(w, "WindingPrimary3"), QStringLiteral("0,16 мм (з емаллю ≤ 0,182 мм)"));
        EXPECT_EQ(text(w, "WindingSecondary3"), QStringLiteral("0,4 мм (з емаллю ≤ 0,439 мм)"));
        EXPECT_EQ(text(w, "WindingPrimary4"), QStringLiteral("34"));
        EXPECT_EQ(text(w, "WindingPrimary5"), QStringLiteral("370,9"));
        EXPECT_EQ(text(w, "WindingPrimary6"), QStringLiteral("322,78"));
        EXPECT_EQ(text(w, "FluxVerdict"),
                  QStringLiteral("B = 0,56 Тл ≤ 1,2 Тл — холоднокатана сталь: осердя не насичується"));
        EXPECT_TRUE(text(w, "FillVerdict").startsWith(QStringLiteral("Заповнення вікна міддю k = 0,094 ≤ 0,3")));
        EXPECT_NE(text(w, "WireSource").indexOf(QStringLiteral("http")), -1);
    });
}

TEST_F(AnalysisWindow, FiguresFollowTheDecimalSeparator)
{
    services().setDecimalSeparator(QChar('.'));
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        EXPECT_EQ(text(w, "ResponseValue2"), QStringLiteral("35.8 Гц"));
        EXPECT_EQ(text(w, "WindingPrimary3"), QStringLiteral("0.16 мм (з емаллю ≤ 0.182 мм)"));
        EXPECT_TRUE(w->sheetName()->text().endsWith(QStringLiteral("Ламповий підсилювач 40 Вт, аналіз.pdf")));
    });
}

// A PDF as a reader needs it: the header, three pages, the trailer.
void expectThreePagePdf(const QByteArray &bytes)
{
    EXPECT_TRUE(bytes.startsWith("%PDF-1.")) << bytes.left(20).toStdString();
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    const QString text = QString::fromLatin1(bytes);
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 3);
    EXPECT_NE(text.indexOf(QRegularExpression(QStringLiteral("/Count\\s+3"))), -1);
    EXPECT_GT(bytes.size(), 5000);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(AnalysisWindow, SavesTheSheetBesideTheReportAndReplacesOnlyWhenAskedTwice)
{
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        const QString proposed = folder + QStringLiteral("Ламповий підсилювач 40 Вт, аналіз.pdf");
        EXPECT_EQ(w->sheetName()->text(), proposed);
        click(w->saveButton());
        expectThreePagePdf(readFile(proposed));
        EXPECT_EQ(w->statusLine()->text(), savedStatusText(proposed));

        // An existing file: the first press only warns, the second replaces.
        const QString existing = folder + QStringLiteral("old.pdf");
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("keep me");
        old.close();
        type(w->sheetName(), existing);
        click(w->saveButton());
        EXPECT_EQ(readFile(existing), QByteArray("keep me"));
        EXPECT_NE(w->statusLine()->text().indexOf(QStringLiteral("вже існує")), -1);
        click(w->saveButton());
        expectThreePagePdf(readFile(existing));
        EXPECT_EQ(w->statusLine()->text(), savedStatusText(existing));
    });
}

TEST_F(AnalysisWindow, AnUnwritableNameGivesTheStandardErrorBox)
{
    calculate();
    inAnalysisWindow([&](TFormAnalysis *w) {
        const QString name = folder + QStringLiteral("no such folder/x.pdf");
        type(w->sheetName(), name);
        const QString before = w->statusLine()->text();
        const auto boxes = answeringBoxes([&] { click(w->saveButton()); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Valvorix"));
        EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Cannot create file \"") + reportFullPath(name)))
            << boxes[0].text.toStdString();
        EXPECT_EQ(w->statusLine()->text(), before);
        EXPECT_FALSE(QFile::exists(name));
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
    calculate(QStringLiteral("3"), QStringLiteral("-15000"));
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
