// "Оцінка готового трансформатора": reached from the hub, the stage taken from the first window,
// the worked example's transformer and a published one with parallel secondaries typed in and
// judged, every entry laid out on the data page, refusals, the sheet saved into a temporary folder
// and read back, Escape, and the hub coming back when the window closes.
#include "tests/gui/pdf_text.h"
#include "tests/gui/ui_fixture.h"

#include "forms/Unit1.h"
#include "forms/Unit14.h"
#include "forms/Unit6.h"
#include "forms/UnitTransformerJudge.h"
#include "forms/numeric_key_filter.h"
#include "forms/sheet_save_dialog.h"
#include "forms/spice_export.h"
#include "forms/transformer_judge_factory.h"
#include "tests/spice/ngspice_run.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using judge::Field;

class TransformerJudgeWindow : public uitest::StartupWindowsFixture {
protected:
    void SetUp() override
    {
        StartupWindowsFixture::SetUp();
        folder = makeFolder(QStringLiteral("sheets"));
        form6->setReportFolder(folder);
        window.reset(static_cast<TFormTransformerJudge *>(createTransformerJudge()));
        app::show(window.get());
    }
    void TearDown() override
    {
        window.reset();
        StartupWindowsFixture::TearDown();
    }

    QString withSeparator(const char *text)
    {
        QString t = QString::fromUtf8(text);
        t.replace(QChar(','), services().decimalSeparator());
        return t;
    }

    // The worked example's transformer as its builder types it: the core, the shown turns and the
    // wires wound (the table sizes for the computed 0,153 and 0,396 mm).
    void typeWorkedTransformer()
    {
        const std::pair<Field, const char *> entries[] = {
            {Field::CoreA, "3"}, {Field::CoreB, "6"}, {Field::CoreY, "1,5"}, {Field::CoreH, "4,5"},
            {Field::N1, "1633"}, {Field::D1, "0,16"}, {Field::N2, "243"},    {Field::D2, "0,4"},
        };
        for (const auto &[f, text] : entries)
            type(window->field(f), withSeparator(text));
    }

    // P. Turner's published OPT-1A (tests/cli/judge_run_test.cpp tells its source) with the
    // test's KT88 stage, typed as its builder would: the four parallel secondary layers four wires
    // of 1,06 mm, 145 turns a primary layer, four secondary layers, eight interfaces, its
    // grain-oriented core's 1,6 T.
    void typeOpt1a()
    {
        const std::pair<Field, const char *> entries[] = {
            {Field::Pout, "40"},   {Field::Ea, "500"},    {Field::Flow, "14"},     {Field::Fhigh, "65000"},
            {Field::Rn, "4"},      {Field::Kkd, "90"},    {Field::M, "1"},         {Field::PaMax, "35"},
            {Field::Ri, "12000"},  {Field::UaMin, "53"},  {Field::IaMax, "223,5"}, {Field::IaMin, "0"},
            {Field::IaNorm, "50"}, {Field::CoreA, "4,4"}, {Field::CoreB, "6,2"},   {Field::CoreY, "2,2"},
            {Field::CoreH, "6,6"}, {Field::N1, "2320"},   {Field::D1, "0,355"},    {Field::Tpl1, "145"},
            {Field::N2, "51"},     {Field::D2, "1,06"},   {Field::S2, "4"},        {Field::Layers2, "4"},
        };
        for (const auto &[f, text] : entries)
            type(window->field(f), withSeparator(text));
        window->steelBox()->setFocus();
        for (int i = 0; i < 3; ++i) // "за видом осердя", hot-rolled, cold-rolled, grain-oriented
            QTest::keyClick(window->steelBox(), Qt::Key_Down);
        type(window->bLimitField(), withSeparator("1,6"));
        window->interfacesBox()->setFocus();
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(window->interfacesBox(), Qt::Key_Down);
    }

    QLabel *verdict(const char *name) { return control<QLabel>(window->pages(), name); }

    // The value beside a caption in the figures of the "Оцінка" page.
    QString figure(const QString &caption)
    {
        for (int n = 1;; ++n) {
            auto *c = window->pages()->findChild<QLabel *>(QStringLiteral("FigureCaption%1").arg(n));
            if (!c)
                break;
            if (c->text() == caption)
                return window->pages()->findChild<QLabel *>(QStringLiteral("FigureValue%1").arg(n))->text();
        }
        ADD_FAILURE() << "no figure " << caption.toStdString();
        return {};
    }

    std::unique_ptr<TFormTransformerJudge> window;
    QString folder;
};

TEST_F(TransformerJudgeWindow, TheStageComesFromTheFirstWindowAndTheWorkedTransformerIsJudged)
{
    typeStageFields(uitest::workedStageFields());
    click(window->fromFirstWindowButton());
    const std::pair<Field, const char *> stage[] = {
        {Field::Pout, "40"},  {Field::Ea, "400"},    {Field::Flow, "60"},  {Field::Fhigh, "20000"},
        {Field::Rn, "90"},    {Field::Kkd, "85"},    {Field::M, "2"},      {Field::Uc1, "-30"},
        {Field::PaMax, "20"}, {Field::Ri, "15000"},  {Field::UaMin, "80"}, {Field::IaMax, "170"},
        {Field::IaMin, "12"}, {Field::IaNorm, "60"},
    };
    for (const auto &[f, text] : stage)
        EXPECT_EQ(window->field(f)->text(), QString::fromUtf8(text)) << judge::fieldInfo(f).name;

    typeWorkedTransformer();
    window->interfacesBox()->setCurrentText(QStringLiteral("1"));
    click(window->judgeButton());
    ASSERT_TRUE(window->judgement());
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(window->messageLine()->text(), QString());
    EXPECT_EQ(window->pages()->currentIndex(), 1); // "Оцінка"

    // One verdict line per requirement, in the analysis window's colours, then the build check.
    const QString sep = services().decimalSeparator();
    QLabel *load = verdict("LoadVerdict");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->text().startsWith(QStringLiteral("Навантаження: відвід 1 (243 вит.) дає Raa = 4064 Ом")))
        << load->text().toStdString();
    EXPECT_TRUE(load->text().endsWith(QStringLiteral("— відповідає")));
    EXPECT_TRUE(load->styleSheet().contains(QStringLiteral("#176b2c")));
    QLabel *power = verdict("PowerVerdict");
    ASSERT_NE(power, nullptr);
    EXPECT_TRUE(power->text().contains(QStringLiteral("гарячекатана сталь")));
    EXPECT_TRUE(power->styleSheet().contains(QStringLiteral("#176b2c")));
    QLabel *band = verdict("BandVerdict");
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->text().contains(QStringLiteral("клас A −3 дБ: 38") + sep + QStringLiteral("7 Гц … 71") + sep +
                                      QStringLiteral("4 кГц")))
        << band->text().toStdString();
    QLabel *copper = verdict("CopperVerdict");
    ASSERT_NE(copper, nullptr);
    // Met in the method's convention (class A, 20 °C), with the class-AB loss at 60 °C beside it.
    EXPECT_TRUE(copper->text().contains(QStringLiteral("ККД 87") + sep + QStringLiteral("4 % проти 85 %")))
        << copper->text().toStdString();
    EXPECT_TRUE(copper->text().contains(QStringLiteral("у класі AB при 60 °C: 9") + sep +
                                        QStringLiteral("76 Вт, ККД 80") + sep + QStringLiteral("4 %")))
        << copper->text().toStdString();
    EXPECT_TRUE(copper->styleSheet().contains(QStringLiteral("#176b2c")));
    QLabel *build = verdict("BuildVerdict");
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(build->text().contains(QStringLiteral("займає 6") + sep +
                                       QStringLiteral("01 мм з 14 мм (шари первинної і вторинної оцінено")))
        << build->text().toStdString();
    EXPECT_FALSE(build->text().contains(QStringLiteral("не вміщується")));
    EXPECT_TRUE(build->styleSheet().contains(QStringLiteral("#176b2c")));
    // The first window's Pa max came with the stage: the worked stage idles at 24 W, red.
    QLabel *dissipation = verdict("DissipationVerdict");
    ASSERT_NE(dissipation, nullptr);
    EXPECT_EQ(dissipation->text(), QStringLiteral("Робоча точка Q (400 В; 60 мА) розсіює 24 Вт при Pa max = 20 Вт — "
                                                  "не відповідає: лампа перегріватиметься; зменште Ia norm або Ea"));
    EXPECT_TRUE(dissipation->styleSheet().contains(QStringLiteral("#b01010")));
    // Nothing was said of the steel: the assumption is said, and that the low corner follows μ_eff.
    QLabel *assumptions = verdict("Assumptions");
    ASSERT_NE(assumptions, nullptr);
    EXPECT_TRUE(assumptions->text().startsWith(QStringLiteral("Припущення: сталь гарячекатана — за видом осердя")));
    EXPECT_TRUE(assumptions->text().contains(QStringLiteral("L1 і нижній край смуги — за цією μ_eff")));

    // L1 and Ls predicted; the chart draws class A and the class-B limit.
    QLabel *l1 = control<QLabel>(window->pages(), "FigureValue1");
    ASSERT_NE(l1, nullptr);
    EXPECT_TRUE(l1->text().contains(QStringLiteral("розрахункова"))) << l1->text().toStdString();
    QStringList names;
    for (QAbstractSeries *s : window->responseView()->chart()->series())
        names << s->name();
    EXPECT_TRUE(names.contains(QStringLiteral("Клас A")));
    EXPECT_TRUE(names.contains(QStringLiteral("Межа класу B")));
    // The corners marked with their figures, as the analysis' chart marks them.
    EXPECT_TRUE(names.contains(QStringLiteral("fL = 38") + sep + QStringLiteral("7 Гц")))
        << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("−3 дБ"))); // U+2212, as everywhere else
}

TEST_F(TransformerJudgeWindow, AMeasuredL1IsShownAsMeasuredAndAnUnknownInterleaveAddsTheInterleavedScheme)
{
    typeStageFields(uitest::workedStageFields());
    click(window->fromFirstWindowButton());
    typeWorkedTransformer();
    type(window->field(Field::L1), QStringLiteral("20"));
    ASSERT_EQ(window->interfacesBox()->currentText(), QStringLiteral("не знаю")); // as it opens
    QTest::keyClick(window->field(Field::L1), Qt::Key_Return);                    // Enter judges
    ASSERT_TRUE(window->judgement());
    EXPECT_TRUE(window->judgement()->l1.measured);
    QLabel *l1 = control<QLabel>(window->pages(), "FigureValue1");
    ASSERT_NE(l1, nullptr);
    EXPECT_TRUE(l1->text().startsWith(QStringLiteral("20 Гн (виміряна"))) << l1->text().toStdString();
    QLabel *band = verdict("BandVerdict");
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->text().startsWith(QStringLiteral("Смуга при n = 1: ")));
    EXPECT_TRUE(band->text().contains(QStringLiteral("; при n = 6: ")));
    QStringList names;
    for (QAbstractSeries *s : window->responseView()->chart()->series())
        names << s->name();
    EXPECT_TRUE(names.contains(QStringLiteral("Клас A, n = 1")));
    EXPECT_TRUE(names.contains(QStringLiteral("Клас A, n = 6")));
}

// Every entry of the judgement is laid out on the data page, under its caption, inside the page
// and over no other, and the groups fill the page's height: its lower half is used. The interface
// count is the list, and the current Iz, which the judgement does not use, is no field of it.
TEST_F(TransformerJudgeWindow, EveryEntryIsLaidOutAndTheDataPageIsUsed)
{
    QWidget *page = window->pages()->widget(0);
    QList<QWidget *> shown;
    for (const judge::FieldInfo &entry : judge::fieldInfos()) {
        SCOPED_TRACE(entry.name);
        QLineEdit *edit = window->field(entry.field);
        if (entry.field == Field::Interfaces || entry.field == Field::Iz) {
            EXPECT_FALSE(edit->isVisible());
            continue;
        }
        EXPECT_TRUE(edit->isVisible());
        auto *caption = page->findChild<QLabel *>(edit->objectName() + QStringLiteral("Caption"));
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->isVisible());
        EXPECT_EQ(caption->buddy(), edit);
        shown << edit << caption;
    }
    EXPECT_EQ(control<QLabel>(page, "EditD1Caption")->text(), QStringLiteral("Діаметр одного дроту первинної, мм"));
    EXPECT_EQ(control<QLabel>(page, "EditD2Caption")->text(), QStringLiteral("Діаметр одного дроту вторинної, мм"));
    const QRect inside = page->rect();
    int lowest = 0;
    for (QWidget *w : shown) {
        const QRect r(w->mapTo(page, QPoint()), w->size());
        EXPECT_TRUE(inside.contains(r)) << w->objectName().toStdString();
        for (QWidget *other : shown) {
            const QRect o(other->mapTo(page, QPoint()), other->size());
            if (other != w) {
                EXPECT_FALSE(r.intersects(o))
                    << w->objectName().toStdString() << " over " << other->objectName().toStdString();
            }
        }
        lowest = std::max(lowest, r.bottom());
    }
    EXPECT_GT(lowest, inside.height() * 3 / 4) << "the page's lower part left empty";
    EXPECT_EQ(window->clientSize(), QSize(1000, 700));
}

// Strands typed in parallel: the same secondary wound of four wires of the typed diameter has a
// quarter of the resistance (the layers given, so that the build is the same), and its wire is
// said so.
TEST_F(TransformerJudgeWindow, StrandsTypedGiveTheSecondaryAQuarterOfItsResistance)
{
    typeStageFields(uitest::workedStageFields());
    click(window->fromFirstWindowButton());
    typeWorkedTransformer();
    window->interfacesBox()->setCurrentText(QStringLiteral("1"));
    type(window->field(Field::Tpl2), QStringLiteral("78"));
    click(window->judgeButton());
    ASSERT_TRUE(window->judgement());
    const double one = window->judgement()->methodCopper.r2;
    const QString oneWire = figure(QStringLiteral("Опір вторинної (відвід у роботі)"));

    type(window->field(Field::S2), QStringLiteral("4"));
    click(window->judgeButton());
    ASSERT_TRUE(window->judgement());
    EXPECT_NEAR(window->judgement()->methodCopper.r2 / one, 0.25, 1e-12);
    EXPECT_NE(figure(QStringLiteral("Опір вторинної (відвід у роботі)")), oneWire);
    EXPECT_TRUE(
        figure(QStringLiteral("Дріт вторинної"))
            .startsWith(QStringLiteral("4 дроти по 0") + services().decimalSeparator() + QStringLiteral("4 мм")));
    // Four wires side by side are a layer of 78 turns wider than the bobbin holds: said, as a hint.
    QLabel *build = verdict("BuildVerdict");
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(build->text().contains(QStringLiteral("шар вторинної (78 вит., "))) << build->text().toStdString();
    EXPECT_TRUE(build->text().contains(QStringLiteral("ширший за ширину намотки 40 мм")));
    EXPECT_TRUE(build->styleSheet().contains(QStringLiteral("#a86400")));
    EXPECT_EQ(beeps(), 0);
}

// A published, wound transformer with parallel secondaries: judged by its layers as wound (16 of
// 145 turns, within the room), its dissipation within Pa max, both figures of the power at 14 Hz;
// without the layers they are said to be estimated, and the count beyond the room is a hint.
TEST_F(TransformerJudgeWindow, APublishedTransformerIsJudgedByItsLayersAsWound)
{
    typeOpt1a();
    click(window->judgeButton());
    ASSERT_TRUE(window->judgement());
    EXPECT_EQ(window->messageLine()->text(), QString());
    EXPECT_EQ(figure(QStringLiteral("Шарів первинної в котушці")),
              QStringLiteral("16, по 145 вит. у шарі, як намотано"));
    EXPECT_EQ(figure(QStringLiteral("Шарів вторинної в котушці")), QStringLiteral("4, по 51 вит. у шарі, як намотано"));
    QLabel *build = verdict("BuildVerdict");
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(build->text().endsWith(QStringLiteral("(шари як намотано)"))) << build->text().toStdString();
    EXPECT_TRUE(build->styleSheet().contains(QStringLiteral("#176b2c")));
    QLabel *dissipation = verdict("DissipationVerdict");
    ASSERT_NE(dissipation, nullptr);
    EXPECT_EQ(dissipation->text(),
              QStringLiteral("Робоча точка Q (500 В; 50 мА) розсіює 25 Вт при Pa max = 35 Вт — відповідає"));
    EXPECT_TRUE(dissipation->styleSheet().contains(QStringLiteral("#176b2c")));
    // The flux limit sets the power at 14 Hz: the smaller figure, then what the stage delivers.
    const QString sep = services().decimalSeparator();
    QLabel *power = verdict("PowerVerdict");
    ASSERT_NE(power, nullptr);
    EXPECT_TRUE(power->text().startsWith(QStringLiteral("Потужність на Fнижн: лише 37") + sep + "31 Вт"))
        << power->text().toStdString();
    EXPECT_TRUE(power->text().contains(QStringLiteral("каскад дає 43") + sep + "45 Вт"));
    EXPECT_TRUE(power->text().contains(QStringLiteral("холоднокатана текстурована")));
    EXPECT_TRUE(verdict("Assumptions")
                    ->text()
                    .startsWith(QStringLiteral("Припущення: сталь холоднокатана "
                                               "текстурована — задана; межа B 1")));
    EXPECT_EQ(window->pages()->findChild<QLabel *>(QStringLiteral("EquivalentWire")), nullptr); // one wire a section

    type(window->field(Field::Tpl1), QString());
    type(window->field(Field::Layers2), QString());
    click(window->judgeButton());
    ASSERT_TRUE(window->judgement());
    EXPECT_TRUE(figure(QStringLiteral("Шарів первинної в котушці"))
                    .startsWith(QStringLiteral("21, по 133 вит. у шарі, оцінено за коефіцієнтом укладання")));
    build = verdict("BuildVerdict");
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(build->text().contains(QStringLiteral("(шари первинної і вторинної оцінено за коефіцієнтом "
                                                      "укладання), більше, ніж є місця")))
        << build->text().toStdString();
    EXPECT_TRUE(build->styleSheet().contains(QStringLiteral("#a86400")));
    EXPECT_EQ(beeps(), 0);
}

// A flux limit no steel of the list can carry is refused by the option rules, naming the
// saturation: the list's 2 Тл with the steel by the core's kind, the chosen steel's otherwise.
TEST_F(TransformerJudgeWindow, AFluxLimitAboveTheSteelsSaturationIsRefused)
{
    typeStageFields(uitest::workedStageFields());
    click(window->fromFirstWindowButton());
    typeWorkedTransformer();
    type(window->bLimitField(), QStringLiteral("5"));
    click(window->judgeButton());
    EXPECT_EQ(beeps(), 1);
    EXPECT_FALSE(window->judgement());
    EXPECT_EQ(window->messageLine()->text(), QStringLiteral("«Межа B, Тл» має бути числом більше 0 і не більше 2 Тл "
                                                            "(насичення сталей списку) або порожнім."));
    EXPECT_EQ(window->focusWidget(), window->bLimitField());

    window->steelBox()->setFocus();
    for (int i = 0; i < 4; ++i) // amorphous, the list's last
        QTest::keyClick(window->steelBox(), Qt::Key_Down);
    type(window->bLimitField(), withSeparator("1,6"));
    QTest::keyClick(window->bLimitField(), Qt::Key_Return);
    EXPECT_EQ(beeps(), 2);
    EXPECT_FALSE(window->judgement());
    EXPECT_EQ(window->messageLine()->text(), QStringLiteral("«Межа B, Тл» має бути числом більше 0 і не більше 1") +
                                                 services().decimalSeparator() +
                                                 QStringLiteral("56 Тл (насичення вибраної сталі) або порожнім."));

    type(window->bLimitField(), withSeparator("1,5"));
    click(window->judgeButton());
    ASSERT_TRUE(window->judgement());
    EXPECT_EQ(window->judgement()->bLimit, 1.5);
    EXPECT_EQ(window->messageLine()->text(), QString());
    EXPECT_EQ(beeps(), 2);
}

TEST_F(TransformerJudgeWindow, ARefusedEntryBeepsIsNamedAndTakesTheFocus)
{
    typeStageFields(uitest::workedStageFields());
    click(window->fromFirstWindowButton());
    typeWorkedTransformer();
    type(window->field(Field::N1), QString());
    click(window->judgeButton());
    EXPECT_EQ(beeps(), 1);
    EXPECT_FALSE(window->judgement());
    EXPECT_EQ(
        window->messageLine()->text(),
        QStringLiteral("«Витків первинної (усієї, з відводом від середини)» не задано: потрібне ціле число витків"));
    EXPECT_EQ(window->focusWidget(), window->field(Field::N1)); // the window's focus, active or not
    EXPECT_FALSE(window->saveButton()->isEnabled());

    // A letter never reaches a field: the program's "numbers only" box, as on the other windows.
    const std::vector<uitest::SeenBox> boxes = answeringBoxes([&] { QTest::keyClicks(window->field(Field::D1), "x"); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(kNumbersOnlyMessageB));
    EXPECT_FALSE(window->field(Field::D1)->text().contains(QChar('x')));
    // The grid bias takes its minus sign, as on the first window; Pa max does not.
    EXPECT_TRUE(answeringBoxes([&] { type(window->field(Field::Uc1), QStringLiteral("-30")); }).empty());
    EXPECT_EQ(window->field(Field::Uc1)->text(), QStringLiteral("-30"));
    EXPECT_EQ(answeringBoxes([&] { QTest::keyClicks(window->field(Field::PaMax), "-"); }).size(), 1u);
}

// A core of 1e308 cm, or M of 1e-320, is more than the model's arithmetic can hold: the line says
// so in Ukrainian with a beep, instead of the calculation's English error box.
TEST_F(TransformerJudgeWindow, FiguresTheArithmeticCannotHoldAreSaidInTheLine)
{
    typeStageFields(uitest::workedStageFields());
    click(window->fromFirstWindowButton());
    typeWorkedTransformer();
    // The fields take digits and the separator only: 1e308 is a one and 308 noughts, 1e-320 a
    // nought, the separator, 319 noughts and a one.
    const QString huge = QStringLiteral("1") + QString(308, QChar('0'));
    const QString tiny = QStringLiteral("0") + services().decimalSeparator() + QString(319, QChar('0')) + QChar('1');
    for (const auto &[f, text] : {std::pair{Field::CoreA, huge}, std::pair{Field::M, tiny}}) {
        SCOPED_TRACE(text.size());
        const QString before = window->field(f)->text();
        type(window->field(f), text);
        const int beepsBefore = beeps();
        const std::vector<uitest::SeenBox> boxes = answeringBoxes([&] { click(window->judgeButton()); });
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(beeps(), beepsBefore + 1);
        EXPECT_EQ(window->messageLine()->text(),
                  QStringLiteral("Оцінку зупинила помилка обчислення: число вийшло за межі, які вміщує обчислення "
                                 "(задано завелике чи замале значення)."));
        EXPECT_FALSE(window->judgement());
        type(window->field(f), before);
    }
    click(window->judgeButton());
    EXPECT_TRUE(window->judgement()) << window->messageLine()->text().toStdString();
    EXPECT_TRUE(window->messageLine()->text().isEmpty());
}

TEST_F(TransformerJudgeWindow, TheSheetIsSavedThroughTheDialogAndEnterReplacesOnlyOnASecondPress)
{
    typeStageFields(uitest::workedStageFields());
    click(window->fromFirstWindowButton());
    typeWorkedTransformer();
    click(window->judgeButton());
    ASSERT_TRUE(window->saveButton()->isEnabled());
    const QString name = folder + QStringLiteral("Оцінка трансформатора 1633 вит.pdf");
    EXPECT_EQ(window->sheetName()->text(), name);

    // "Зберегти PDF…": the save dialog, accepted with a name of the user's own.
    const QString chosen = folder + QStringLiteral("judged.pdf"); // typed: QTest types ASCII keys only
    int dialogs = 0;
    when(
        [] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            return d && d->isVisible() && d->objectName() == QString::fromLatin1(kSheetSaveDialogName);
        },
        [&] {
            ++dialogs;
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(chosen); // the path may hold letters QTest cannot type
            QTest::keyClick(edit, Qt::Key_Return);
        });
    click(window->saveButton());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(window->sheetName()->text(), chosen);
    QFile saved(chosen);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.read(5) == "%PDF-");
    saved.close();

    // Enter in the name field: an existing file is replaced only on the second Enter.
    ASSERT_TRUE(saved.resize(3)); // marks the file, so that a replacement shows
    QTest::keyClick(window->sheetName(), Qt::Key_Return);
    EXPECT_TRUE(control<QLabel>(window.get(), "LabelStatus")->text().contains(QStringLiteral("вже існує")));
    EXPECT_EQ(QFile(chosen).size(), 3);
    QTest::keyClick(window->sheetName(), Qt::Key_Return);
    EXPECT_GT(QFile(chosen).size(), 1000);
    EXPECT_TRUE(control<QLabel>(window.get(), "LabelStatus")->text().startsWith(QStringLiteral("Аркуш збережено")));
}

// "Експорт SPICE…": at the first strip's end over no other control, enabled once something is
// judged, its tab stop after "Закрити"; it writes the judged transformer with the L1 and Ls typed as
// measured through the save dialog, and run in ngspice the netlist gives the judgement's corners.
TEST_F(TransformerJudgeWindow, SpiceExportWritesTheJudgedTransformerWithItsMeasuredValues)
{
    QPushButton *spice = window->spiceButton();
    ASSERT_NE(spice, nullptr);
    EXPECT_EQ(spice->text(), QStringLiteral("Експорт SPICE…"));
    EXPECT_FALSE(spice->isEnabled()) << "nothing judged yet";
    EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(spice->geometry()));
    EXPECT_GE(spice->width(), QFontMetrics(spice->font()).horizontalAdvance(spice->text()) + 8);
    for (QWidget *other : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (other != spice && other->isVisible()) {
            EXPECT_FALSE(other->geometry().intersects(spice->geometry())) << other->objectName().toStdString();
        }

    typeStageFields(uitest::workedStageFields());
    click(window->fromFirstWindowButton());
    typeWorkedTransformer();
    type(window->field(Field::L1), QStringLiteral("18"));
    type(window->field(Field::Ls), withSeparator("0,035"));
    click(window->judgeButton());
    ASSERT_TRUE(window->judgement());
    ASSERT_TRUE(spice->isEnabled());
    window->closeButton()->setFocus();
    QTest::keyClick(window->closeButton(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), spice) << "after \"Закрити\"";

    const QString proposed = folder + QStringLiteral("Оцінка трансформатора 1633 вит.cir");
    bool shown = false;
    when(
        [] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            return d && d->isVisible() && d->objectName() == QString::fromLatin1(kSpiceDialogName);
        },
        [&] {
            shown = true;
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), QFileInfo(proposed).fileName());
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
        });
    click(spice);
    EXPECT_TRUE(shown);
    QFile file(proposed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string netlist = file.readAll().toStdString();
    EXPECT_NE(netlist.find("Виміряно: L1 18 Гн, Ls 35 мГн."), std::string::npos) << netlist.substr(0, 3000);
    const spicetest::NgspiceRun run = spicetest::runNgspice(netlist);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const winding::ResponseResult &response = *window->judgement()->scheme.result.response;
    for (const auto &[measure, model] : {std::pair{"fl3_a", response.classA.curve.fL3},
                                         {"fh3_a", response.classA.curve.fH3},
                                         {"fl3_b", response.classB->curve.fL3}}) {
        ASSERT_TRUE(run.value(measure)) << measure << run.output;
        EXPECT_NEAR(*run.value(measure) / model.value(), 1, 0.02) << measure;
    }
    EXPECT_EQ(control<QLabel>(window.get(), "LabelStatus")->text(),
              QStringLiteral("Список з'єднань SPICE збережено: «%1».").arg(proposed));
}

// Measured figures that give no passive network (Ls above L1): a beep and a box that says why, and
// no dialog.
TEST_F(TransformerJudgeWindow, SpiceExportOfFiguresWithoutANetworkSaysWhy)
{
    typeStageFields(uitest::workedStageFields());
    click(window->fromFirstWindowButton());
    typeWorkedTransformer();
    type(window->field(Field::L1), withSeparator("0,01"));
    type(window->field(Field::Ls), withSeparator("0,5"));
    click(window->judgeButton());
    ASSERT_TRUE(window->spiceButton()->isEnabled());
    services().clear();
    const std::vector<uitest::SeenBox> boxes = answeringBoxes([&] { click(window->spiceButton()); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Список з'єднань SPICE не записано: з цих величин не "
                                                        "скласти пасивне коло")))
        << boxes[0].text.toStdString();
    EXPECT_EQ(beeps(), 1);
    ASSERT_EQ(services().events().size(), 2u);
    EXPECT_EQ(services().events()[1].kind, uitest::ServiceEvent::Kind::PlainMessage);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

// The sheet read back: the entries under the window's captions with their units, every verdict
// line of the window, and no word beyond the printed width of the A4 page (15 mm margins).
TEST_F(TransformerJudgeWindow, TheSheetSaysWhatTheWindowSaysAndNoWordRunsOffThePage)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext (poppler-utils, installed by scripts/setup-deps) reads the sheet back";
    typeOpt1a();
    type(window->field(Field::S2), QStringLiteral("3")); // three wires for four sections: an equivalent wire
    click(window->judgeButton());
    ASSERT_TRUE(window->judgement());
    const QString file = folder + QStringLiteral("opt1a.pdf");
    type(window->sheetName(), file);
    QTest::keyClick(window->sheetName(), Qt::Key_Return);
    ASSERT_TRUE(QFile::exists(file));

    const QString text = uitest::squeezedPdfText(file);
    ASSERT_FALSE(text.isEmpty());
    // The entries under the window's captions, a unit after a figure whose caption has none. A
    // caption that wraps in its cell is read before or around its value, so the words are sought.
    const QStringList words = uitest::pdfText(file).split(QRegularExpression(QStringLiteral("\\s+")));
    const QString sep = services().decimalSeparator();
    const std::pair<QString, QString> entries[] = {
        {QStringLiteral("Ia norm"), QStringLiteral("50 мА")},
        {QStringLiteral("kkd(70%-85%) трансформатора"), QStringLiteral("90 %")},
        {QStringLiteral("Діаметр одного дроту первинної, мм"), QStringLiteral("0") + sep + "355"},
        {QStringLiteral("Дротів вторинної в паралель (усієї)"), QStringLiteral("3")},
        {QStringLiteral("Меж первинна–вторинна в котушці"), QStringLiteral("8")},
        {QStringLiteral("Сталь"), window->steelBox()->currentText()},
        {QStringLiteral("Межа B, Тл"), QStringLiteral("1") + sep + "6"},
    };
    for (const auto &[caption, value] : entries)
        for (const QString &word : (caption + QLatin1Char(' ') + value).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_TRUE(words.contains(word)) << word.toStdString() << " of " << caption.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ianorm50мА")));
    EXPECT_FALSE(text.contains(QStringLiteral("CoreA"))) << "no internal names";
    for (const char *name : {"LoadVerdict", "PowerVerdict", "BandVerdict", "CopperVerdict", "DissipationVerdict",
                             "BuildVerdict", "EquivalentWire", "Assumptions"}) {
        QLabel *line = verdict(name);
        ASSERT_NE(line, nullptr) << name;
        const QString said = uitest::squeezed(line->text());
        EXPECT_TRUE(text.contains(said)) << name << ": " << line->text().toStdString();
    }
    const QList<uitest::PdfWord> placed = uitest::pdfWords(file);
    ASSERT_GT(placed.size(), 300);
    for (const uitest::PdfWord &w : placed) {
        EXPECT_GE(w.left, uitest::kSheetMargin - 1) << w.text.toStdString();
        EXPECT_LE(w.right, uitest::kSheetPageWidth - uitest::kSheetMargin + 1) << w.text.toStdString();
    }
}

class JudgeFromTheHub : public uitest::StartupWindowsFixture {};

TEST_F(JudgeFromTheHub, TheHubsButtonOpensTheWindowInItsPlaceAndClosingBringsTheHubBack)
{
    app::show(hub);
    QPushButton *button = hub->judgeButton();
    EXPECT_EQ(button->text(), QStringLiteral("Оцінка готового трансформатора"));
    // In the free space under the design's buttons, within the upper frame.
    for (int n = 1; n <= 7; ++n)
        EXPECT_FALSE(button->geometry().intersects(hub->button(n)->geometry())) << n;
    EXPECT_TRUE(control<QFrame>(hub, "Bevel2")->geometry().contains(button->geometry()));
    int opened = 0;
    when(
        [] {
            return app::WindowRegistry::instance().find("TFormTransformerJudge") != nullptr &&
                   app::activeModalWindow() == app::WindowRegistry::instance().find("TFormTransformerJudge");
        },
        [&] {
            ++opened;
            auto *judgeWindow =
                static_cast<TFormTransformerJudge *>(app::WindowRegistry::instance().find("TFormTransformerJudge"));
            EXPECT_FALSE(hub->isVisible());
            EXPECT_EQ(judgeWindow->windowTitle(), QStringLiteral("Оцінка готового трансформатора"));
            EXPECT_EQ(judgeWindow->clientSize(), QSize(1000, 700));
            click(judgeWindow->closeButton());
        });
    click(button);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(app::WindowRegistry::instance().find("TFormTransformerJudge"), nullptr);
    EXPECT_TRUE(hub->isVisible());
}

// Escape closes the window like "Закрити", wherever the focus is (a field, a list, the pages'
// tabs, the sheet's name), and the hub comes back.
TEST_F(JudgeFromTheHub, EscapeClosesTheWindowWhereverTheFocusIs)
{
    const std::function<QWidget *(TFormTransformerJudge *)> focus[] = {
        [](TFormTransformerJudge *w) { return static_cast<QWidget *>(w->field(Field::N1)); },
        [](TFormTransformerJudge *w) { return static_cast<QWidget *>(w->steelBox()); },
        [](TFormTransformerJudge *w) { return static_cast<QWidget *>(w->pages()->tabBar()); },
        [](TFormTransformerJudge *w) { return static_cast<QWidget *>(w->sheetName()); },
    };
    app::show(hub);
    for (const auto &where : focus) {
        bool pressed = false;
        when(
            [] {
                QWidget *w = app::WindowRegistry::instance().find("TFormTransformerJudge");
                return w && w->isVisible() && app::activeModalWindow() == w;
            },
            [&] {
                auto *w =
                    static_cast<TFormTransformerJudge *>(app::WindowRegistry::instance().find("TFormTransformerJudge"));
                QWidget *target = where(w);
                target->setFocus();
                QTest::keyClick(target, Qt::Key_Escape); // the modal display ends by the key alone
                pressed = true;
            });
        click(hub->judgeButton());
        EXPECT_TRUE(pressed);
        EXPECT_FALSE(watchdogFired());
        EXPECT_EQ(app::WindowRegistry::instance().find("TFormTransformerJudge"), nullptr);
        EXPECT_TRUE(hub->isVisible());
    }
    EXPECT_EQ(beeps(), 0);
}

} // namespace
