// The core advisor driven as a user does: "Підібрати осердя…" on the transformer window, the list
// of fitting cores, Ok writing a, b, y, h into the transformer window, and "Далі>" after it.
#include "tests/gui/ui_fixture.h"

#include "forms/Unit1.h"
#include "forms/Unit19.h"
#include "forms/Unit2.h"
#include "forms/UnitCoreAdvisor.h"
#include "forms/Unit4.h"
#include "forms/core_advisor_button.h"
#include "tests/support/worked_case.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <map>

namespace {

using Fields = std::map<int, QString>; // first window's Edit number -> text

// The worked case's stage (required cross-section 20 cm²), perhaps at another lower band edge.
Fields workedStage(const QString &flow = QString())
{
    Fields fields;
    for (const worked::Field &field : worked::kStage)
        fields[field.edit] = QString::fromUtf8(field.text.data(), static_cast<int>(field.text.size()));
    if (!flow.isEmpty())
        fields[3] = flow; // Edit3, Fнижн
    return fields;
}

class CoreAdvisorWindow : public uitest::UiTestFixture {
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        createStartupWindows();
        form1 = form<TForm1>();
        form2 = form<TForm2>();
        form4 = form<TForm4>();
        form19 = form<TForm19>();
        advisorButton = control<QPushButton>(form2, "Button4");
        app::show(form1);
    }

    void passFirstWindow(bool shShaped, const Fields &fields)
    {
        for (const auto &[edit, text] : fields)
            type(form1->field(edit), text);
        whenModal(form19, [this, shShaped] {
            click(control<QRadioButton>(form19, shShaped ? "RadioButton1" : "RadioButton2"));
            click(control<QPushButton>(form19, "Button1"));
        });
        QTest::keyClick(form1->field(14), Qt::Key_Return);
        ASSERT_TRUE(form2->isVisible());
        type(form2->field(5),
             QString::fromUtf8(worked::text("Iz").data(), static_cast<int>(worked::text("Iz").size())));
    }

    // Presses "Підібрати осердя…" and runs `inAdvisor` in the advisor once it is up; returns
    // whether the advisor came up.
    bool pressAdvisor(const std::function<void(TFormCoreAdvisor *)> &inAdvisor)
    {
        bool opened = false;
        when(
            [] {
                return qobject_cast<TFormCoreAdvisor *>(app::activeModalWindow()) != nullptr &&
                       app::activeModalWindow()->isVisible();
            },
            [&] {
                opened = true;
                inAdvisor(static_cast<TFormCoreAdvisor *>(app::activeModalWindow()));
            });
        click(advisorButton);
        return opened;
    }

    static QStringList row(QTableWidget *list, int r)
    {
        QStringList texts;
        for (int c = 0; c < list->columnCount(); ++c)
            texts << list->item(r, c)->text();
        return texts;
    }

    QStringList coreFields()
    {
        QStringList texts;
        for (int edit = 1; edit <= 4; ++edit)
            texts << form2->field(edit)->text();
        return texts;
    }

    TForm1 *form1 = nullptr;
    TForm2 *form2 = nullptr;
    TForm4 *form4 = nullptr;
    TForm19 *form19 = nullptr;
    QPushButton *advisorButton = nullptr;
};

TEST_F(CoreAdvisorWindow, TheButtonStandsInFreeSpaceWithItsTabStopLast)
{
    ASSERT_NE(advisorButton, nullptr);
    EXPECT_EQ(advisorButton->text(), QStringLiteral("Підібрати осердя…"));
    const QRect place = advisorButton->geometry();
    EXPECT_TRUE(QRect(QPoint(0, 0), form2->clientSize()).contains(place));
    // It overlaps no control of the design (the frame it stands in aside).
    for (QWidget *other : form2->findChildren<QWidget *>()) {
        if (other == advisorButton || !other->isVisibleTo(form2) || other->objectName() == "Bevel4" ||
            other->objectName().isEmpty())
            continue;
        const QRect otherPlace(other->mapTo(form2, QPoint(0, 0)), other->size());
        EXPECT_FALSE(place.intersects(otherPlace)) << other->objectName().toStdString();
    }
    app::show(form2);
    EXPECT_EQ(tabWalk(form2), QStringList({"Edit1", "Edit2", "Edit3", "Edit4", "Button3", "Edit5", "Edit6", "Button4",
                                           "Button1", "Button2"}));
}

TEST_F(CoreAdvisorWindow, ListsTheFittingCoresAndOkWritesTheChosenOne)
{
    for (QChar separator : {QChar(','), QChar('.')}) {
        SCOPED_TRACE(separator.toLatin1());
        TearDown();
        SetUp();
        services().setDecimalSeparator(separator);
        passFirstWindow(true, workedStage());
        const QString d = separator;
        const bool opened = pressAdvisor([&](TFormCoreAdvisor *advisor) {
            EXPECT_EQ(advisor->windowTitle(), QStringLiteral("Підбір осердя"));
            auto *list = control<QTableWidget>(advisor, "ListView1");
            QStringList headers;
            for (int c = 0; c < list->columnCount(); ++c)
                headers << list->horizontalHeaderItem(c)->text();
            EXPECT_EQ(headers, QStringList({"Осердя", "a, см", "b, см", "y, см", "h, см", "a·b, см.кв.", "Заповнення",
                                            "Bpeak, Тл", "n1", "d1, мм", "Маса, г"}));
            ASSERT_EQ(list->rowCount(), 3);
            EXPECT_EQ(row(list, 0), QStringList({"Ш30×60", "3", "6", "1" + d + "5", "4" + d + "5", "18",
                                                 "0" + d + "094", "0" + d + "557", "1633", "0" + d + "153", "2417"}));
            EXPECT_EQ(row(list, 1).first(), QStringLiteral("Ш32×56"));
            EXPECT_EQ(row(list, 2).first(), QStringLiteral("Ш32×64"));
            EXPECT_EQ(control<QLabel>(advisor, "Label2")->text(),
                      QStringLiteral("Тип осердя: Ш подібний. Перевірено осердь: 70, підходять: 3."));
            EXPECT_TRUE(control<QLabel>(advisor, "Label3")->text().isEmpty());
            EXPECT_EQ(advisor->focusWidget(), list);
            EXPECT_TRUE(list->item(0, 0)->isSelected()); // the lightest is chosen already
            click(control<QPushButton>(advisor, "Button1"));
        });
        EXPECT_TRUE(opened);
        EXPECT_TRUE(form2->isVisible());
        EXPECT_EQ(coreFields(), QStringList({"3", "6", "1" + d + "5", "4" + d + "5"}));
        EXPECT_EQ(form2->field(5)->text(), QStringLiteral("70")); // Iz and efficiency stay
        EXPECT_EQ(form2->field(6)->text(), QStringLiteral("85"));
        // The user still presses "Далі>": Enter does it now, and the results are the worked case's.
        EXPECT_EQ(form2->focusWidget(), control<QPushButton>(form2, "Button2"));
        QTest::keyClick(form2->focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(form4->isVisible());
        EXPECT_EQ(form4->field(1)->text(), QStringLiteral("1633"));
        EXPECT_EQ(form4->field(3)->text(), "0" + d + "153");
    }
}

TEST_F(CoreAdvisorWindow, KeysChooseAnotherRowAndCancelChangesNothing)
{
    passFirstWindow(true, workedStage());
    // Down and Enter on the list: the second lightest.
    EXPECT_TRUE(pressAdvisor([&](TFormCoreAdvisor *advisor) {
        auto *list = control<QTableWidget>(advisor, "ListView1");
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }));
    EXPECT_EQ(coreFields(), QStringList({"3,2", "5,6", "1,6", "4,8"}));
    // "Скасувати" keeps what the fields hold.
    EXPECT_TRUE(pressAdvisor([&](TFormCoreAdvisor *advisor) { click(control<QPushButton>(advisor, "Button2")); }));
    EXPECT_EQ(coreFields(), QStringList({"3,2", "5,6", "1,6", "4,8"}));
    // So does the close box.
    EXPECT_TRUE(pressAdvisor([&](TFormCoreAdvisor *advisor) { advisor->close(); }));
    EXPECT_EQ(coreFields(), QStringList({"3,2", "5,6", "1,6", "4,8"}));
    EXPECT_TRUE(form2->isVisible());
    EXPECT_EQ(beeps(), 0);
}

struct NothingFitsCase {
    const char *what;
    bool shShaped;
    QString flow;
    QString summary;
    QString message;
};

TEST_F(CoreAdvisorWindow, WhenNothingFitsItSaysWhatLimits)
{
    const NothingFitsCase cases[] = {
        {"10 Hz", true, "10", "Тип осердя: Ш подібний. Перевірено осердь: 70, підходять: 0.",
         "Жодне осердя каталогу не підходить. Обмежує: замалий переріз a·b (потрібно більше 85 % необхідного) — 67; "
         "обмотка не вміщується у вікно (заповнення понад 0,4) — 3."},
        {"Г or П", false, QString(), "Тип осердя: Г, або П подібний. Перевірено осердь: 0, підходять: 0.",
         "У каталозі немає осердь цього типу."},
    };
    for (const NothingFitsCase &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        passFirstWindow(c.shShaped, workedStage(c.flow));
        EXPECT_TRUE(pressAdvisor([&](TFormCoreAdvisor *advisor) {
            EXPECT_EQ(control<QTableWidget>(advisor, "ListView1")->rowCount(), 0);
            EXPECT_EQ(control<QLabel>(advisor, "Label2")->text(), c.summary);
            EXPECT_EQ(control<QLabel>(advisor, "Label3")->text(), c.message);
            EXPECT_FALSE(control<QPushButton>(advisor, "Button1")->isEnabled());
            click(control<QPushButton>(advisor, "Button2"));
        }));
        EXPECT_EQ(coreFields(), QStringList({"0", "0", "0", "0"}));
    }
}

TEST_F(CoreAdvisorWindow, ABrokenCatalogueMakesThePressSayWhyAndTheRestWorks)
{
    const cores::CatalogueLoad broken =
        cores::loadCatalogue("designation,kind,a_cm,b_cm,y_cm,h_cm,mass_g,source\nШ20×40,Ш,2,4,1,3,716,src\nШ25×25,Ш,2."
                             "5,-2.5,1.25,3.75,,src\n",
                             cores::kCatalogueFile);
    ASSERT_FALSE(broken.ok());
    form2->findChild<CoreAdvisorButton *>()->setCatalogue(&broken);
    passFirstWindow(true, workedStage());
    bool advisorCame = false;
    when([] { return qobject_cast<TFormCoreAdvisor *>(app::activeModalWindow()) != nullptr; }, [&] { advisorCame = true; });
    const auto boxes = answeringBoxes([&] { click(advisorButton); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Valvorix"));
    EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Підбір осердя недоступний: calc/data/cores.csv, рядок 3: у стовпці b_cm "
                                            "має бути додатне число, а не -2.5"));
    EXPECT_FALSE(advisorCame);
    // The transformer window calculates as ever.
    for (const auto &[edit, text] : std::map<int, QString>{{1, "3"}, {2, "6"}, {3, "1,5"}, {4, "4,5"}})
        type(form2->field(edit), text);
    click(control<QPushButton>(form2, "Button2"));
    ASSERT_TRUE(form4->isVisible());
    EXPECT_EQ(form4->field(1)->text(), QStringLiteral("1633"));
}

} // namespace
