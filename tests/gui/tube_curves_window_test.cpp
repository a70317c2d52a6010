// "Характеристики лампи" as a user meets it: EL34 chosen in the real handbook, the curves opened by
// "Характеристики лампи…", the figures taken into the first window and the check that reads them;
// the entries that do not read, an analogue, a tube without a model, the power page against the
// model, the choice without a handbook tube, Escape and resizing, the button's place, and what a
// design file keeps of the window.
#include "tests/gui/text_keys.h"
#include "tests/gui/ui_fixture.h"

#include "calc/messages.h"
#include "calc/stage_data.h"
#include "calc/text_to_number.h"
#include "calc/tube/model_names.h"
#include "calc/tube/transfer.h"
#include "design/design_file.h"
#include "forms/Unit1.h"
#include "forms/Unit19.h"
#include "forms/Unit2.h"
#include "forms/UnitTubeCurves.h"
#include "forms/design_keeper.h"
#include "forms/tube_curves_button.h"
#include "forms/tube_curves_entries.h"
#include "present/format.h"
#include "present/tube_curves_texts.h"
#include "present/verdicts.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

using present::TubeField;

class TubeCurvesWindow : public uitest::UiTestFixture {
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        createStartupWindows();
        form1 = form<TForm1>();
        form2 = form<TForm2>();
        form1->connectHandbook(ZUVAZOZI_LIBRARY);
        form1->handbookButton()->setEnabled(true); // as the start-up lookup does when it finds the handbook
        app::show(form1);
        useSeparator(',');
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        UiTestFixture::TearDown();
    }

    // The user's locale: the program's separator and the handbook's (which writes with Qt's locale).
    void useSeparator(char sep)
    {
        separator = sep;
        services().setDecimalSeparator(QLatin1Char(sep));
        QLocale::setDefault(sep == ',' ? QLocale(QLocale::Ukrainian, QLocale::Ukraine) : QLocale::c());
    }

    // "Довідник", the picker, the search typed, Enter: the first row the search finds.
    void pickInHandbook(const QString &search)
    {
        when(
            [] {
                QWidget *modal = QApplication::activeModalWidget();
                return modal && modal->objectName() == QStringLiteral("TubePicker") && modal->isVisible();
            },
            [search] {
                auto *field = QApplication::activeModalWidget()->findChild<QLineEdit *>(QStringLiteral("Search"));
                ASSERT_TRUE(field);
                field->setFocus();
                uitest::typeText(field, search);
                QTest::keyClick(field, Qt::Key_Return);
            });
        EXPECT_TRUE(answeringBoxes([&] { click(form1->handbookButton()); }).empty());
        ASSERT_FALSE(form1->tubeName().isEmpty()) << search.toStdString();
    }

    QPushButton *curvesButton() { return control<QPushButton>(form1, kTubeCurvesButtonName); }

    // Presses "Характеристики лампи…" and runs `action` in the window while it is shown modally;
    // the window is closed with Escape afterwards, unless the action closes it itself.
    void inCurvesWindow(const std::function<void(TFormTubeCurves *)> &action, bool closeAfterwards = true)
    {
        bool ran = false;
        when(
            [] {
                auto *w = app::window<TFormTubeCurves>();
                return w && w->isVisible() && app::isShownModally(w);
            },
            [&] {
                TFormTubeCurves *w = app::window<TFormTubeCurves>();
                EXPECT_FALSE(app::isUsable(form1)) << "modal over the first window";
                action(w);
                ran = true;
                if (closeAfterwards)
                    QTest::keyClick(w, Qt::Key_Escape);
            });
        click(curvesButton());
        EXPECT_TRUE(ran);
        EXPECT_EQ(app::window<TFormTubeCurves>(), nullptr) << "destroyed when closed";
        EXPECT_TRUE(app::isUsable(form1));
    }

    // Chooses the item `text` of a list with the keyboard, as a user does.
    void choose(QComboBox *box, const QString &text)
    {
        const int target = box->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        box->setFocus();
        while (box->currentIndex() < target)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > target)
            QTest::keyClick(box, Qt::Key_Up);
        ASSERT_EQ(box->currentText(), text);
    }

    QLineEdit *field(TFormTubeCurves *w, TubeField f) { return w->entriesRow()->field(f); }
    QString label(QWidget *parent, const char *name) { return control<QLabel>(parent, name)->text(); }

    // The model at EL34's first handbook row (375 V, −33 V) with the load `raa`, as calc computes it.
    tube::TubeAnalysis el34At(double raa)
    {
        tube::TubeRequest r;
        r.name = "EL34";
        r.ea = 375;
        r.ug2 = 375;
        r.uc1 = -33;
        r.raa = raa;
        r.connection = tube::ConnectionChoice::Pentode;
        return tube::analyseTube(r);
    }

    QString text(const std::optional<std::string> &t) { return QString::fromStdString(t.value_or("?")); }

    char separator = ',';
    TForm1 *form1 = nullptr;
    TForm2 *form2 = nullptr;
};

class TubeCurvesInLocales : public TubeCurvesWindow, public ::testing::WithParamInterface<char> {};

TEST_P(TubeCurvesInLocales, EL34FromTheHandbookGivesTheCheckTheModelsFigures)
{
    useSeparator(GetParam());
    type(form1->field(1), QStringLiteral("40")); // Pout
    pickInHandbook(QStringLiteral("el34"));
    EXPECT_EQ(form1->tubeName(), QStringLiteral("EL34"));
    EXPECT_EQ(form1->field(2)->text(), QStringLiteral("375"));

    // The handbook's point 375 V, 3500 Ω: the model's P1 25,58 W is above Pa max 25 W.
    const tube::CurveReadTexts at3500 = tube::curveReadTexts(el34At(3500), separator);
    inCurvesWindow([&](TFormTubeCurves *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Характеристики лампи"));
        EXPECT_EQ(w->entriesRow()->tubeBox()->currentText(), QStringLiteral("EL34"));
        EXPECT_EQ(w->entriesRow()->connectionBox()->currentText(), QStringLiteral("пентодне"));
        EXPECT_EQ(w->entriesRow()->biasBox()->currentText(), QStringLiteral("фіксоване"));
        EXPECT_EQ(field(w, TubeField::Ea)->text(), QStringLiteral("375"));
        EXPECT_EQ(field(w, TubeField::Ug2)->text(), QStringLiteral("375"));
        EXPECT_EQ(field(w, TubeField::Uc1)->text(), QStringLiteral("-33"));
        EXPECT_EQ(field(w, TubeField::Raa)->text(), QStringLiteral("3500")) << "the handbook row's";
        EXPECT_FALSE(field(w, TubeField::Rk)->isEnabled());
        EXPECT_FALSE(field(w, TubeField::Tap)->isEnabled());
        ASSERT_NE(w->curvesView(), nullptr);
        EXPECT_GT(w->curvesView()->chart()->series().size(), 12);
        EXPECT_TRUE(label(w, "MethodPower").contains(QString::fromUtf8(msg::kTooMuchPerTube)));
        EXPECT_TRUE(label(w, "TrustLine").startsWith(QStringLiteral("модель проти паспорта: струм спокою +18 %")));
        click(w->transferButton());
        EXPECT_TRUE(w->statusLine()->text().startsWith(QStringLiteral("Перенесено: Ua min ") + text(at3500.uaMin)));
    });
    EXPECT_EQ(form1->field(11)->text(), text(at3500.uaMin));
    EXPECT_EQ(form1->field(12)->text(), text(at3500.iaMax));
    EXPECT_EQ(form1->field(13)->text(), text(at3500.iaMin));
    EXPECT_EQ(form2->field(5)->text(), text(at3500.iz));
    EXPECT_EQ(form1->field(10)->text(), QStringLiteral("15000")) << "the handbook's Ri stays";
    EXPECT_EQ(form1->tubeName(), QStringLiteral("EL34")) << "taking the model's figures keeps the name";

    // "Далі>": the check reads them as typed figures and says what the window warned of.
    EXPECT_TRUE(answeringBoxes([&] { click(control<QPushButton>(form1, "Button1")); }).empty());
    EXPECT_EQ(label(form1, "Label1"), QString::fromUtf8(msg::kTooMuchPerTube));
    EXPECT_TRUE(form1->isVisible());
    const auto read = [this](const std::optional<std::string> &t) {
        return static_cast<double>(*parseNumber(*t, separator));
    };
    EXPECT_EQ(theStageData().UaMin, read(at3500.uaMin));
    EXPECT_EQ(theStageData().IaMax, read(at3500.iaMax));

    // A larger load brings P1 under Pa max: the check passes with the model's figures.
    const tube::CurveReadTexts at4000 = tube::curveReadTexts(el34At(4000), separator);
    inCurvesWindow([&](TFormTubeCurves *w) {
        EXPECT_EQ(field(w, TubeField::Raa)->text(), QStringLiteral("3500")) << "as the design keeps it";
        type(field(w, TubeField::Raa), QStringLiteral("4000"));
        EXPECT_EQ(w->analysis().stage.raa, 4000);
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("MethodPower")), nullptr) << "P1 is under Pa max now";
        click(w->transferButton());
    });
    EXPECT_EQ(form1->field(11)->text(), text(at4000.uaMin));
    EXPECT_EQ(form1->field(12)->text(), text(at4000.iaMax));
    EXPECT_EQ(form1->field(13)->text(), text(at4000.iaMin));
    EXPECT_EQ(form2->field(5)->text(), text(at4000.iz));
    TForm19 *form19 = form<TForm19>();
    whenModal(form19, [&] { click(control<QPushButton>(form19, "Button1")); });
    EXPECT_TRUE(answeringBoxes([&] { click(control<QPushButton>(form1, "Button1")); }).empty());
    EXPECT_TRUE(form2->isVisible()) << "the check passed";
    EXPECT_FALSE(form1->isVisible());
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(theStageData().UaMin, read(at4000.uaMin));
    EXPECT_EQ(theStageData().IaMax, read(at4000.iaMax));
    EXPECT_EQ(theStageData().IaMin, read(at4000.iaMin));
    EXPECT_EQ(theStageData().Ea, 375);
    EXPECT_EQ(form1->tubeName(), QStringLiteral("EL34"));
    ASSERT_TRUE(designKeeper()->tubeModelTexts());
    EXPECT_EQ(designKeeper()->tubeModelTexts()->raa, "4000");
    EXPECT_EQ(designKeeper()->tubeModelTexts()->connection, "pentode");
}

INSTANTIATE_TEST_SUITE_P(Separators, TubeCurvesInLocales, ::testing::Values(',', '.'),
                         [](const ::testing::TestParamInfo<char> &info) {
                             return std::string(info.param == ',' ? "Comma" : "Point");
                         });

TEST_F(TubeCurvesWindow, AnEntryThatDoesNotReadTurnsRedAndThePagesKeepTheLastGoodCurves)
{
    pickInHandbook(QStringLiteral("el34"));
    struct Case {
        TubeField field;
        const char *text;
        const char *line;
    };
    const Case cases[] = {
        {TubeField::Raa, "0", "Raa має бути числом більше 0 (Ом), а не «0»."},
        {TubeField::Raa, "-3500", "Raa має бути числом більше 0 (Ом), а не «-3500»."},
        {TubeField::Raa, "3.500", "Raa має бути числом більше 0 (Ом), а не «3.500»."},
        {TubeField::M, "0", "m має бути числом від 1, а не «0»."},
        {TubeField::Ea, "abc", "Ea має бути числом більше 0 (В), а не «abc»."},
        {TubeField::Uc1, "33", "Uc1 має бути від'ємним числом (В), а не «33»."},
        {TubeField::Drive, "150", "Розкачка має бути числом більше 0 і не більше 100 (%), а не «150»."},
        {TubeField::Raa, "", "Введіть Raa: воно має бути числом більше 0 (Ом)."},
    };
    inCurvesWindow([&](TFormTubeCurves *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.line);
            const QString good = field(w, c.field)->text();
            // All but the last key, then the last: the pages keep what the keys before it left.
            const QString bad = QString::fromUtf8(c.text);
            type(field(w, c.field), bad.left(bad.size() - 1));
            const QChartView *shown = w->curvesView();
            const double raa = w->analysis().stage.raa;
            if (!bad.isEmpty())
                QTest::keyClicks(field(w, c.field), bad.right(1));
            EXPECT_TRUE(w->problemLine()->isVisible());
            EXPECT_EQ(w->problemLine()->text(), QString::fromUtf8(c.line));
            EXPECT_TRUE(field(w, c.field)->styleSheet().contains(QStringLiteral("#ffd8d0"))) << "the field is red";
            EXPECT_EQ(field(w, TubeField::Ug2)->styleSheet(), QString()) << "and no other";
            EXPECT_FALSE(w->transferButton()->isEnabled());
            EXPECT_EQ(w->curvesView(), shown) << "the last good curves stay";
            EXPECT_EQ(w->analysis().stage.raa, raa);
            type(field(w, c.field), good);
            EXPECT_FALSE(w->problemLine()->isVisible());
            EXPECT_EQ(field(w, c.field)->styleSheet(), QString());
            EXPECT_TRUE(w->transferButton()->isEnabled());
        }
        EXPECT_EQ(w->analysis().stage.raa, 3500) << "the good figures again";
        // Cathode bias asks for Rk, which this row has none of.
        choose(w->entriesRow()->biasBox(), QStringLiteral("катодне (Rk)"));
        EXPECT_TRUE(field(w, TubeField::Rk)->isEnabled());
        EXPECT_EQ(w->problemLine()->text(), QStringLiteral("Введіть Rk: воно має бути числом більше 0 (Ом)."));
        type(field(w, TubeField::Rk), QStringLiteral("250"));
        EXPECT_FALSE(w->problemLine()->isVisible());
        EXPECT_EQ(w->analysis().drive.bias, tube::Bias::Cathode);
        EXPECT_EQ(w->analysis().drive.rk, 250);
    });
    EXPECT_EQ(beeps(), 0) << "a wrong entry is said in red, not beeped";
    EXPECT_TRUE(services().events().empty());
}

TEST_F(TubeCurvesWindow, AnAnalogueSaysWhoseCurvesItDraws)
{
    pickInHandbook(QStringLiteral("6П14П"));
    inCurvesWindow([&](TFormTubeCurves *w) {
        EXPECT_TRUE(w->tubeLine()->isVisible());
        EXPECT_EQ(w->tubeLine()->text(), QStringLiteral("криві — лампи EL84 (аналог 6П14П)"));
        ASSERT_TRUE(w->analysis().model);
        EXPECT_EQ(w->analysis().model->set->name, "EL84");
        // Its row: 250 V, self bias 270 Ω per tube.
        EXPECT_EQ(w->entriesRow()->biasBox()->currentText(), QStringLiteral("катодне (Rk)"));
        EXPECT_EQ(field(w, TubeField::Rk)->text(), QStringLiteral("270"));
        EXPECT_EQ(w->analysis().drive.bias, tube::Bias::Cathode);
        EXPECT_TRUE(label(w, "DissipationVerdict").endsWith(QStringLiteral("— паспорт 6П14П")));
        EXPECT_TRUE(label(w, "TrustLine").startsWith(QStringLiteral("модель проти паспорта: струм спокою −2 %")));
    });
}

TEST_F(TubeCurvesWindow, ATubeWithoutAModelSaysSoAndDrawsNothing)
{
    pickInHandbook(QStringLiteral("807"));
    const QString uaMin = form1->field(11)->text();
    inCurvesWindow([&](TFormTubeCurves *w) {
        EXPECT_EQ(w->entriesRow()->tubeBox()->itemText(0), QStringLiteral("807"));
        EXPECT_EQ(w->entriesRow()->tubeBox()->currentText(), QStringLiteral("807"));
        EXPECT_TRUE(w->tubeLine()->isVisible());
        EXPECT_EQ(w->tubeLine()->text(), QStringLiteral("Для 807 немає моделі з прочитаного джерела"));
        for (int page : {0, 1}) // the page "Власна лампа" draws the builder's points, of no tube
            EXPECT_TRUE(w->pages()->widget(page)->findChildren<QChartView *>().isEmpty()) << "nothing drawn";
        EXPECT_EQ(w->curvesView(), nullptr);
        EXPECT_FALSE(w->transferButton()->isEnabled());
        EXPECT_EQ(label(w, "NoModel1"), QStringLiteral("Для 807 немає моделі з прочитаного джерела"));
        // A wrong entry is named, and the window still says why nothing is drawn.
        type(field(w, TubeField::Raa), QStringLiteral("0"));
        EXPECT_TRUE(w->problemLine()->isVisible());
        EXPECT_TRUE(w->tubeLine()->isVisible());
        EXPECT_EQ(w->tubeLine()->text(), QStringLiteral("Для 807 немає моделі з прочитаного джерела"));
        type(field(w, TubeField::Raa), QStringLiteral("6800"));
        EXPECT_FALSE(w->problemLine()->isVisible());
        // Another tube of the choice draws again.
        choose(w->entriesRow()->tubeBox(), QStringLiteral("KT88"));
        EXPECT_NE(w->curvesView(), nullptr);
        EXPECT_FALSE(w->tubeLine()->isVisible());
        choose(w->entriesRow()->tubeBox(), QStringLiteral("807"));
        EXPECT_EQ(w->curvesView(), nullptr);
    });
    EXPECT_EQ(form1->field(11)->text(), uaMin) << "nothing taken";
    ASSERT_TRUE(designKeeper()->tubeModelTexts());
    EXPECT_NE(designKeeper()->tubeModelTexts()->name, "807") << "a tube without a model is not kept";
}

TEST_F(TubeCurvesWindow, ThePowerPageAgreesWithTheModel)
{
    pickInHandbook(QStringLiteral("el34"));
    const tube::TubeAnalysis model = el34At(3500);
    const tube::Cycle &c = *model.simulation.cycle;
    inCurvesWindow([&](TFormTubeCurves *w) {
        QTabBar *tabs = w->pages()->tabBar();
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("Потужність і спотворення"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_EQ(w->pages()->currentIndex(), 1);

        auto *table = control<QTableWidget>(w, "PowerTable");
        ASSERT_EQ(table->columnCount(), 4);
        EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("моделювання"));
        EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Pвих каскаду"));
        EXPECT_EQ(table->item(0, 1)->text(), QString::fromStdString(present::watts(c.p, ',')));
        EXPECT_EQ(table->item(0, 2)->text(),
                  QString::fromStdString(present::watts(model.method->p1 * 2, ',')) + QStringLiteral(" (P1·2m)"));
        EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("48 Вт")) << "the handbook row's Pout";
        EXPECT_EQ(table->item(1, 1)->text(), QString::fromStdString(present::percent(*c.thd, ',')));
        EXPECT_EQ(label(w, "DissipationVerdict"), QStringLiteral("Pa = %1 Вт ≤ 25 Вт — паспорт EL34")
                                                      .arg(QString::fromStdString(present::number(c.pa, 1, ','))));
        EXPECT_EQ(control<QLabel>(w, "DissipationVerdict")->property("tone").toInt(),
                  static_cast<int>(present::Tone::Good));
        EXPECT_EQ(control<QLabel>(w, "PowerTrust")->property("tone").toInt(), static_cast<int>(present::Tone::Warning))
            << "EL34 at this row is 27 % hot in power";

        // The cycle: both anode currents and the output, 256 samples closed on themselves.
        const QList<QAbstractSeries *> cycle = w->cycleView()->chart()->series();
        ASSERT_EQ(cycle.size(), 3);
        EXPECT_EQ(static_cast<QLineSeries *>(cycle[0])->count(), 257);
        EXPECT_DOUBLE_EQ(static_cast<QLineSeries *>(cycle[0])->at(64).y(), c.ia1[64] * 1000);
        EXPECT_DOUBLE_EQ(static_cast<QLineSeries *>(cycle[2])->at(64).y(), 2 * c.v[64]);
        EXPECT_EQ(w->cycleView()->chart()->axes(Qt::Vertical).size(), 2) << "two value axes";
        // The harmonics as bars; the sweep as P and THD on two axes.
        auto *bars = qobject_cast<QBarSeries *>(w->harmonicsView()->chart()->series().value(0));
        ASSERT_NE(bars, nullptr);
        ASSERT_EQ(bars->barSets().value(0)->count(), 8);
        EXPECT_NEAR(bars->barSets()[0]->at(1), *c.harmonicsDb[1], 1e-12);
        const QList<QAbstractSeries *> sweep = w->sweepView()->chart()->series();
        ASSERT_EQ(sweep.size(), 2);
        EXPECT_EQ(static_cast<QLineSeries *>(sweep[0])->count(), 20);
        EXPECT_EQ(w->sweepView()->chart()->axes(Qt::Vertical).size(), 2);

        // Half the drive: the table follows the model at drive 0,5.
        type(field(w, TubeField::Drive), QStringLiteral("50"));
        EXPECT_EQ(control<QTableWidget>(w, "PowerTable")->item(0, 1)->text(),
                  QString::fromStdString(present::watts(*model.sweep[9].p, ',')));
    });
}

TEST_F(TubeCurvesWindow, WithoutAHandbookTubeEveryModelledTubeIsOffered)
{
    EXPECT_TRUE(form1->tubeName().isEmpty());
    QString ri;
    inCurvesWindow([&](TFormTubeCurves *w) {
        QComboBox *tubes = w->entriesRow()->tubeBox();
        QStringList expected;
        for (const std::string &name : tube::modelledTubes(tube::builtInModelSets()))
            expected << QString::fromStdString(name);
        QStringList offered;
        for (int i = 0; i < tubes->count(); ++i)
            offered << tubes->itemText(i);
        EXPECT_EQ(offered, expected);
        EXPECT_EQ(tubes->currentText(), expected.front());
        EXPECT_EQ(w->focusWidget(), tubes) << "the choice has the focus";
        // A triode is offered as a triode only.
        EXPECT_EQ(w->entriesRow()->connectionBox()->count(), 1);
        EXPECT_EQ(w->entriesRow()->connectionBox()->currentText(), QStringLiteral("тріод"));
        // KT88 opens at its first handbook row: 328 V, ultralinear 40 %, self bias 400 Ω.
        choose(tubes, QStringLiteral("KT88"));
        EXPECT_EQ(field(w, TubeField::Ea)->text(), QStringLiteral("328"));
        EXPECT_EQ(field(w, TubeField::Uc1)->text(), QStringLiteral("-34,8"));
        EXPECT_EQ(field(w, TubeField::Raa)->text(), QStringLiteral("5000"));
        EXPECT_EQ(w->entriesRow()->connectionBox()->currentText(), QStringLiteral("ультралінійне"));
        EXPECT_EQ(field(w, TubeField::Tap)->text(), QStringLiteral("40"));
        EXPECT_TRUE(field(w, TubeField::Tap)->isEnabled());
        EXPECT_EQ(field(w, TubeField::Rk)->text(), QStringLiteral("400"));
        EXPECT_EQ(w->analysis().name, "KT88");
        EXPECT_DOUBLE_EQ(w->analysis().stage.connection.tap, 0.4);
        // Ea and Uc1 are not the first window's: the window says whose the points would be.
        EXPECT_TRUE(w->statusLine()->text().startsWith(QStringLiteral("Ea, Uc1 чи m тут інші")));
        // The first window's Ri holds its start-up "0": the model's Ri goes in with the points.
        ri = text(tube::curveReadTexts(w->analysis(), separator).ri);
        click(w->transferButton());
        EXPECT_TRUE(w->statusLine()->text().contains(QStringLiteral("Ri %1 (поле Ri було порожнє)").arg(ri)));
        EXPECT_TRUE(w->statusLine()->text().contains(QStringLiteral("належать до Ea 328 В")));
    });
    EXPECT_EQ(form1->field(10)->text(), ri);
    EXPECT_EQ(form1->field(2)->text(), QStringLiteral("0")) << "Ea is not taken";
}

TEST_F(TubeCurvesWindow, EscapeClosesItAndItFollowsItsSize)
{
    pickInHandbook(QStringLiteral("el34"));
    inCurvesWindow([&](TFormTubeCurves *w) {
        EXPECT_TRUE(w->isResizable());
        EXPECT_EQ(w->size(), QSize(1000, 700)) << "it fits a 1024 × 768 screen";
        EXPECT_EQ(w->minimumSize(), QSize(900, 580));
        const int before = w->curvesView()->width();
        w->resize(1400, 900);
        QApplication::processEvents();
        EXPECT_GT(w->curvesView()->width(), before + 200) << "the curves take the room";
        w->resize(w->minimumSize());
        QApplication::processEvents();
        EXPECT_LT(w->curvesView()->width(), before);
    });
    // Escape closes it wherever the focus is (the modal display ends once the key's handler returns).
    const std::function<QWidget *(TFormTubeCurves *)> focus[] = {
        [](TFormTubeCurves *w) { return static_cast<QWidget *>(w->entriesRow()->tubeBox()); },
        [](TFormTubeCurves *w) { return static_cast<QWidget *>(w->entriesRow()->field(TubeField::Raa)); },
        [](TFormTubeCurves *w) { return static_cast<QWidget *>(w->pages()->tabBar()); },
        [](TFormTubeCurves *w) { return static_cast<QWidget *>(w->transferButton()); },
    };
    for (const auto &where : focus) {
        inCurvesWindow(
            [&](TFormTubeCurves *w) {
                QWidget *target = where(w);
                target->setFocus();
                QTest::keyClick(target, Qt::Key_Escape);
            },
            false);
        EXPECT_FALSE(watchdogFired());
    }
    EXPECT_TRUE(form1->isVisible());
    EXPECT_EQ(beeps(), 0);
}

TEST_F(TubeCurvesWindow, TheButtonStandsInFreeSpaceWithItsWholeText)
{
    QPushButton *button = curvesButton();
    EXPECT_EQ(button->text(), QStringLiteral("Характеристики лампи…"));
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled()) << "with or without the handbook";
    EXPECT_EQ(form1->size(), QSize(658, 412));
    EXPECT_TRUE(QRect(QPoint(), form1->size()).contains(button->geometry()));
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 12, button->width()) << "not cut";
    // The longest message lines the check writes do not reach it.
    form1->setMessageLines(QString::fromUtf8(msg::kTubeTooWeak),
                           QStringLiteral("Змініть лампу чи їх кількість, чи параметри включення."));
    for (QWidget *other : form1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const bool frame = qobject_cast<QFrame *>(other) && !qobject_cast<QLabel *>(other) &&
                           other->objectName().startsWith(QStringLiteral("Bevel"));
        if (other != button && other->isVisible() && !frame) {
            EXPECT_FALSE(other->geometry().intersects(button->geometry())) << other->objectName().toStdString();
        }
    }
}

TEST_F(TubeCurvesWindow, ADesignFileKeepsTheWindowsChoiceAndReopensIt)
{
    pickInHandbook(QStringLiteral("el34"));
    inCurvesWindow([&](TFormTubeCurves *w) {
        choose(w->entriesRow()->connectionBox(), QStringLiteral("ультралінійне"));
        type(field(w, TubeField::Tap), QStringLiteral("43"));
        type(field(w, TubeField::Raa), QStringLiteral("5000"));
    });
    ASSERT_TRUE(designKeeper()->tubeModelTexts());
    const design::TubeModelTexts kept = *designKeeper()->tubeModelTexts();
    EXPECT_EQ(kept.name, "EL34");
    EXPECT_EQ(kept.source, "GLuisF/LTspice, lib/sub/nk_pentode.sub @341faf4, EL34");
    EXPECT_EQ(kept.connection, "ultralinear 43");
    EXPECT_EQ(kept.raa, "5000");

    // Saved and opened again (the file's own text), in a run that starts afresh.
    const std::string file = design::writeDesign(designKeeper()->current(), design::programName());
    restart(); // the windows built and shown anew
    form1 = form<TForm1>();
    const auto read = design::readDesign(file);
    ASSERT_TRUE(std::holds_alternative<design::ReadDesign>(read));
    designKeeper()->apply(std::get<design::ReadDesign>(read).design);
    EXPECT_EQ(form1->tubeName(), QStringLiteral("EL34"));
    EXPECT_FALSE(form1->chosenPoint()) << "a file keeps the name, not the handbook's point";
    inCurvesWindow([&](TFormTubeCurves *w) {
        EXPECT_EQ(w->entriesRow()->connectionBox()->currentText(), QStringLiteral("ультралінійне"));
        EXPECT_EQ(field(w, TubeField::Tap)->text(), QStringLiteral("43"));
        EXPECT_EQ(field(w, TubeField::Raa)->text(), QStringLiteral("5000"));
        EXPECT_EQ(field(w, TubeField::Ea)->text(), QStringLiteral("375"));
        EXPECT_DOUBLE_EQ(w->analysis().stage.connection.tap, 0.43);
        EXPECT_EQ(w->published().pout, 48.0) << "the handbook row found again by Ea and Uc1";
    });
}

} // namespace
