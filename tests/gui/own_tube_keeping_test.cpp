// The page "Власна лампа" keeps the builder's work for the program's run: the curves window is built
// anew at each opening, and points typed off a sheet come back at the next one, however the window
// was closed, with the form and the name; the fit does not (the page asks for "Підібрати" again).
// A saved own tube leaves its points kept for refining; an empty table leaves nothing.
#include "tests/gui/own_tube_page_fixture.h"

namespace {

using namespace owntubetest;

class OwnTubeKeepingTest : public OwnTubePageTest {
protected:
    // The 300B points pasted as a spreadsheet's lines (no Ug2: a triode's).
    static QString pasted300B()
    {
        QString text;
        for (const TypedPoint &p : points300B())
            text += QStringLiteral("\t%1\t%2\t%3\n").arg(comma(p.ug1, 0), comma(p.ua, 0), comma(p.ia, 4));
        return text;
    }

    // The page shows what it shows before any fit: no fit, nothing to save, the hint, no line.
    static void expectNothingFitted(OwnTubePage *page)
    {
        EXPECT_FALSE(page->fit());
        EXPECT_FALSE(page->saveButton()->isEnabled());
        EXPECT_NE(page->findChild<QLabel *>(QStringLiteral("FitHint")), nullptr);
        EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("FitParameters")), nullptr);
        EXPECT_MESSAGE(page, QString());
    }
};

// Each way of closing the window: Escape, "Закрити" and the title bar's close box (a close event).
struct Closing {
    const char *name;
    std::function<void(TFormTubeCurves *)> close;
};

TEST_F(OwnTubeKeepingTest, TypedPointsTheFormAndTheNameComeBackAtTheNextOpeningHoweverTheWindowClosed)
{
    const Closing closings[] = {
        {"Escape", [](TFormTubeCurves *w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"Закрити", [](TFormTubeCurves *w) { QTest::mouseClick(w->closeButton(), Qt::LeftButton); }},
        {"the close box", [](TFormTubeCurves *w) { w->close(); }},
    };
    int round = 0;
    for (const Closing &closing : closings) {
        SCOPED_TRACE(closing.name);
        ++round;
        const QString name = QStringLiteral("Моя 300B, %1").arg(round);
        std::vector<QStringList> left;
        bool ran = false;
        when(
            [] {
                auto *w = app::window<TFormTubeCurves>();
                return w && w->isVisible() && app::isShownModally(w);
            },
            [&] {
                TFormTubeCurves *w = app::window<TFormTubeCurves>();
                OwnTubePage *page = w->ownTubePage();
                w->pages()->setCurrentWidget(page);
                choose(page->formBox(), QStringLiteral("тріод"));
                typeCell(page->pointsTable(), 0, 1, QStringLiteral("-%1").arg(round * 10));
                typeCell(page->pointsTable(), 0, 2, QStringLiteral("200"));
                typeCell(page->pointsTable(), 0, 3, QStringLiteral("45,50"));
                typeCell(page->pointsTable(), 2, 3, QStringLiteral("ще не прочитано")); // kept as typed
                // An empty row added at the end is kept too.
                page->pointsTable()->setCurrentCell(page->pointsTable()->rowCount() - 1, 0);
                click(page->addRowButton());
                uitest::retype(page->nameField(), name);
                left = tableTexts(page->pointsTable());
                ran = true;
                closing.close(w);
            });
        click(control<QPushButton>(form1, kTubeCurvesButtonName));
        ASSERT_TRUE(ran);
        ASSERT_EQ(app::window<TFormTubeCurves>(), nullptr) << "closed and destroyed";
        ASSERT_EQ(left.size(), static_cast<std::size_t>(12 + round))
            << "the 12 rows the page opens with, one added each time";

        onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
            EXPECT_EQ(tableTexts(page->pointsTable()), left);
            EXPECT_EQ(page->formBox()->currentText(), QStringLiteral("тріод (koren-triode)"));
            EXPECT_EQ(page->nameField()->text(), name);
            expectNothingFitted(page);
            // The kept text that does not read is named by "Підібрати", as it was when typed.
            click(page->fitButton());
            EXPECT_MESSAGE(page, QStringLiteral("Рядок 3, Ug1, В: порожня клітинка; впишіть число."));
        });
    }
    EXPECT_EQ(beeps(), 0);
}

TEST_F(OwnTubeKeepingTest, AfterSavingAsAnOwnTubeThePointsStayForRefiningWithoutTheFit)
{
    std::vector<QStringList> left;
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        paste(page->pointsTable(), pasted300B());
        choose(page->formBox(), QStringLiteral("тріод"));
        click(page->fitButton());
        ASSERT_TRUE(page->fit());
        uitest::retype(page->nameField(), QStringLiteral("300B з шухляди"));
        click(page->saveButton());
        EXPECT_MESSAGE(page, QStringLiteral("Збережено як мою лампу «300B з шухляди» у файлі «%1».").arg(ownFile()));
        left = tableTexts(page->pointsTable());
    });
    const QString saved = readAll(ownFile());
    onOwnPage([&](TFormTubeCurves *w, OwnTubePage *page) {
        EXPECT_EQ(tableTexts(page->pointsTable()), left);
        EXPECT_EQ(page->formBox()->currentText(), QStringLiteral("тріод (koren-triode)"));
        EXPECT_EQ(page->nameField()->text(), QStringLiteral("300B з шухляди"));
        expectNothingFitted(page);
        EXPECT_TRUE(tubeItems(w).contains(QStringLiteral("300B з шухляди (моя)")));
        // A point corrected, then fitted again: the restored table works as a typed one.
        typeCell(page->pointsTable(), 8, 3, comma(points300B()[8].ia * 1.01, 4));
        click(page->fitButton());
        ASSERT_TRUE(page->fit());
        EXPECT_TRUE(page->saveButton()->isEnabled());
        EXPECT_TRUE(page->messageLine()->text().startsWith(QStringLiteral("Підібрано: тріод (koren-triode), 9 точок")));
    });
    EXPECT_EQ(readAll(ownFile()), saved) << "keeping the page writes nothing";
}

TEST_F(OwnTubeKeepingTest, AnEmptyTableLeavesNothingToRestore)
{
    // Only a name and a form, no point: nothing is kept.
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        choose(page->formBox(), QStringLiteral("тріод"));
        uitest::retype(page->nameField(), QStringLiteral("без точок"));
    });
    const auto expectFreshPage = [](OwnTubePage *page) {
        EXPECT_EQ(page->pointsTable()->rowCount(), 12);
        for (const QStringList &row : tableTexts(page->pointsTable()))
            EXPECT_EQ(row, QStringList({"", "", "", ""}));
        EXPECT_EQ(page->formBox()->currentText(), QStringLiteral("пентод (koren-pentode-atan)"));
        EXPECT_EQ(page->nameField()->text(), QString());
        expectNothingFitted(page);
    };
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        expectFreshPage(page);
        paste(page->pointsTable(), pasted300B());
        uitest::retype(page->nameField(), QStringLiteral("300B"));
    });
    // Kept, then emptied by the builder (Delete on every cell): the next opening starts afresh.
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        ASSERT_EQ(page->pointsTable()->item(0, 1)->text(), QStringLiteral("-20"));
        page->pointsTable()->setFocus();
        page->pointsTable()->selectAll();
        QTest::keyClick(page->pointsTable(), Qt::Key_Delete);
    });
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) { expectFreshPage(page); });
}

TEST_F(OwnTubeKeepingTest, ImportOverRestoredPointsAsksFirstAndPasteFillsThem)
{
    const QString source = tempPath() + QStringLiteral("/two.csv");
    writeAll(source, QByteArray("Ug2_V,Ug1_V,Ua_V,Ia_mA\n250,-10,100,40\n250,-20,200,20\n"));
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        paste(page->pointsTable(), QStringLiteral("250\t-5\t150\t60\n"));
    });
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        QString title;
        answerFileDialog(source, &title);
        const auto boxes = answeringBoxes([&] { click(page->importButton()); });
        ASSERT_EQ(boxes.size(), 1u) << "the import asks before replacing the restored points";
        EXPECT_EQ(page->pointsTable()->rowCount(), 2);
        EXPECT_EQ(tableTexts(page->pointsTable())[0], QStringList({"250", "-10", "100", "40"}));
        page->pointsTable()->setCurrentCell(1, 3);
        QApplication::clipboard()->setText(QStringLiteral("21,5"));
        QTest::keyClick(page->pointsTable(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(tableTexts(page->pointsTable())[1], QStringList({"250", "-20", "200", "21,5"}));
    });
    // The imported and pasted points are what the next opening brings back.
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        EXPECT_EQ(tableTexts(page->pointsTable()),
                  std::vector<QStringList>({{"250", "-10", "100", "40"}, {"250", "-20", "200", "21,5"}}));
    });
}

} // namespace
