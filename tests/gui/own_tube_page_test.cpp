// The curves window's page "Власна лампа" as a builder meets it: points of 300B typed into the
// table, fitted and saved as his own tube, which the list of tubes then offers and draws (the power
// page too) at this and the next opening; lines pasted from a spreadsheet; the digitised 6П3С sheet
// imported from a CSV file and exported again; every input the fit cannot take, each with its text
// and the table kept; a name the list cannot take, and replacing an own tube only when the builder
// says so; a broken line of the own-tubes file reported with its number at the window's opening.
//
// The 6П3С points are the digitised curves of the repository heinricitorgau/mc34b-mod
// (docs/data/tube_curves/6P3S_kutilovo.csv, MIT licence; copied into tests/calc/data with its notice).
#include "tests/gui/own_tube_page_fixture.h"

#include "calc/tube/own_tubes.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QLineSeries>
#include <QScatterSeries>

namespace {

using namespace owntubetest;

TEST_F(OwnTubePageTest, TypedPointsAreFittedSavedAsAnOwnTubeAndDrawnFromTheList)
{
    const std::vector<TypedPoint> typed = points300B();
    ASSERT_GT(typed.back().ia, 1.0) << "every point above cut-off";
    onOwnPage([&](TFormTubeCurves *w, OwnTubePage *page) {
        EXPECT_EQ(w->pages()->tabText(2), QStringLiteral("Власна лампа"));
        EXPECT_FALSE(page->saveButton()->isEnabled()) << "nothing fitted yet";
        choose(page->formBox(), QStringLiteral("тріод"));
        EXPECT_EQ(page->formBox()->currentText(), QStringLiteral("тріод (koren-triode)"));
        for (int r = 0; r < static_cast<int>(typed.size()); ++r) {
            typeCell(page->pointsTable(), r, 1, comma(typed[static_cast<std::size_t>(r)].ug1, 0));
            typeCell(page->pointsTable(), r, 2, comma(typed[static_cast<std::size_t>(r)].ua, 0));
            typeCell(page->pointsTable(), r, 3, comma(typed[static_cast<std::size_t>(r)].ia, 4));
        }
        click(page->fitButton());
        EXPECT_MESSAGE(
            page, QStringLiteral("Підібрано: тріод (koren-triode), 9 точок на 3 криві, середньоквадратична похибка "
                                 "0,00 %."));
        ASSERT_TRUE(page->fit());
        // The typed points are the set's own currents: the fit gives its curves back.
        const tube::ModelSet *set = tube::findSet(tube::builtInModelSets(), "300B");
        for (const TypedPoint &p : typed)
            EXPECT_NEAR(tube::triodeCurrent(page->fit()->params, p.ua, p.ug1) * 1000, p.ia, p.ia * 0.001);
        EXPECT_NEAR(page->fit()->params.mu, set->params.mu, set->params.mu * 0.05);
        EXPECT_EQ(control<QLabel>(page, "FitErrorsCaption1")->text(), QStringLiteral("Середньоквадратична похибка"));
        EXPECT_TRUE(control<QLabel>(page, "FitErrorsValue1")->text().endsWith(QStringLiteral(" %")));
        EXPECT_TRUE(control<QLabel>(page, "FitErrorsValue2")->text().contains(QStringLiteral("(рядок ")));
        auto *curves = control<QTableWidget>(page, "FitCurves");
        ASSERT_EQ(curves->rowCount(), 3);
        EXPECT_EQ(curves->item(0, 0)->text(), QStringLiteral("−20"));
        EXPECT_EQ(curves->item(0, 1)->text(), QStringLiteral("3"));
        // The curves over the points: a line per curve and the points as marks.
        const QList<QAbstractSeries *> series = page->fitView()->chart()->series();
        ASSERT_EQ(series.size(), 4);
        auto *marks = qobject_cast<QScatterSeries *>(series.back());
        ASSERT_NE(marks, nullptr);
        EXPECT_EQ(marks->count(), 9);
        for (int c = 0; c < 3; ++c) {
            auto *line = qobject_cast<QLineSeries *>(series[c]);
            ASSERT_NE(line, nullptr);
            EXPECT_GT(line->count(), 10) << "each curve drawn from Ua = 0";
            EXPECT_EQ(line->at(0).x(), 0);
        }

        uitest::retype(page->nameField(), QStringLiteral("300B з шухляди"));
        click(page->saveButton());
        EXPECT_MESSAGE(page, QStringLiteral("Збережено як мою лампу «300B з шухляди» у файлі «%1».").arg(ownFile()));
        // The list offers it at once, marked as own, and draws it on both pages.
        EXPECT_TRUE(tubeItems(w).contains(QStringLiteral("300B з шухляди (моя)")));
        choose(w->entriesRow()->tubeBox(), QStringLiteral("300B з шухляди"));
        EXPECT_EQ(w->analysis().name, "300B з шухляди");
        ASSERT_TRUE(w->analysis().model);
        EXPECT_TRUE(w->analysis().model->set->own);
        EXPECT_NE(w->curvesView(), nullptr);
        EXPECT_NE(w->cycleView(), nullptr) << "the power page works with it";
        EXPECT_EQ(control<QLabel>(w, "ModelSource")->text().contains(QStringLiteral("власна лампа")), true);
    });
    EXPECT_TRUE(readAll(ownFile()).contains(QStringLiteral("300B з шухляди,koren-triode,")));
    // Read anew at the next opening.
    onOwnPage([&](TFormTubeCurves *w, OwnTubePage *) {
        EXPECT_TRUE(tubeItems(w).contains(QStringLiteral("300B з шухляди (моя)")));
        EXPECT_TRUE(tubeItems(w).contains(QStringLiteral("300B"))) << "the table's set stays";
    });
    EXPECT_EQ(beeps(), 0);
}

TEST_F(OwnTubePageTest, LinesPastedFromASpreadsheetFillTheTable)
{
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        // Tabs, a header line and CR LF, as a spreadsheet copies them.
        paste(page->pointsTable(), QStringLiteral("Ug2\tUg1\tUa\tIa\r\n250\t-10\t100\t45,5\r\n250\t-10\t200\t48\r\n"));
        std::vector<QStringList> rows = tableTexts(page->pointsTable());
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0], QStringList({"250", "-10", "100", "45,5"}));
        EXPECT_EQ(rows[1], QStringList({"250", "-10", "200", "48"}));
        // Semicolons, and lines from the second row on.
        page->pointsTable()->setCurrentCell(1, 0);
        QApplication::clipboard()->setText(QStringLiteral("250;-20;150;20.5\n250;-20;250;22"));
        QTest::keyClick(page->pointsTable(), Qt::Key_V, Qt::ControlModifier);
        rows = tableTexts(page->pointsTable());
        EXPECT_EQ(rows[0], QStringList({"250", "-10", "100", "45,5"}));
        EXPECT_EQ(rows[1], QStringList({"250", "-20", "150", "20.5"}));
        EXPECT_EQ(rows[2], QStringList({"250", "-20", "250", "22"}));
        // One value goes into the current cell only.
        page->pointsTable()->setCurrentCell(2, 3);
        QApplication::clipboard()->setText(QStringLiteral("23,5"));
        QTest::keyClick(page->pointsTable(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(tableTexts(page->pointsTable())[2], QStringList({"250", "-20", "250", "23,5"}));
        // Rows added and deleted with the buttons.
        const int count = page->pointsTable()->rowCount();
        page->pointsTable()->setCurrentCell(0, 0);
        click(page->addRowButton());
        EXPECT_EQ(page->pointsTable()->rowCount(), count + 1);
        EXPECT_EQ(tableTexts(page->pointsTable())[1], QStringList({"", "", "", ""})) << "under the current row";
        page->pointsTable()->selectRow(0);
        click(page->deleteRowsButton());
        EXPECT_EQ(page->pointsTable()->rowCount(), count);
        EXPECT_EQ(tableTexts(page->pointsTable())[1], QStringList({"250", "-20", "150", "20.5"}));
    });
}

TEST_F(OwnTubePageTest, TheDigitisedSheetIsImportedFittedAndExported)
{
    const QString source = tempPath() + QStringLiteral("/from-sheet/6P3S.csv");
    QFile original(QStringLiteral(VALVORIX_6P3S_CURVES_PATH));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    writeAll(source, original.readAll());
    const QString target = tempPath() + QStringLiteral("/points-out.csv");
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        QString title;
        answerFileDialog(source, &title);
        click(page->importButton());
        EXPECT_EQ(title, QStringLiteral("Імпорт точок з файла CSV"));
        EXPECT_TRUE(page->messageLine()->text().startsWith(QStringLiteral("Прочитано ")));
        EXPECT_TRUE(page->messageLine()->text().endsWith(QStringLiteral(" з файла «%1».").arg(source)));
        const int rows = page->pointsTable()->rowCount();
        EXPECT_GT(rows, 50);
        EXPECT_EQ(page->formBox()->currentText(), QStringLiteral("пентод (koren-pentode-atan)"));
        click(page->fitButton());
        ASSERT_TRUE(page->fit()) << page->messageLine()->text().toStdString();
        EXPECT_LE(page->fit()->errors.rmsRelative, 0.09) << "no worse than the source's own set";
        EXPECT_EQ(page->fit()->errors.rmsRelative > 0, true);
        EXPECT_TRUE(control<QLabel>(page, "FitParametersValue6")->text().contains(QStringLiteral("не підібрано")))
            << "Kg2";

        answerFileDialog(target, &title);
        click(page->exportButton());
        EXPECT_EQ(title, QStringLiteral("Експорт точок у файл CSV"));
        EXPECT_MESSAGE(page, QStringLiteral("Точки збережено у файл «%1».").arg(target));
    });
    QFile exported(target);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const tube::PointsRead back = tube::parsePoints(exported.readAll().toStdString());
    ASSERT_FALSE(back.error);
    QFile sheet(source);
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const tube::PointsRead first = tube::parsePoints(sheet.readAll().toStdString());
    ASSERT_EQ(back.points.size(), first.points.size());
    for (std::size_t i = 0; i < first.points.size(); ++i) {
        EXPECT_EQ(back.points[i].ug2, first.points[i].ug2);
        EXPECT_EQ(back.points[i].ug1, first.points[i].ug1);
        EXPECT_EQ(back.points[i].ua, first.points[i].ua);
        EXPECT_EQ(back.points[i].iaMilliamps, first.points[i].iaMilliamps);
    }
}

// Every input the fit cannot take: the line says why, the table keeps its points and nothing is
// saved.
TEST_F(OwnTubePageTest, EachBadInputSaysWhyAndKeepsThePoints)
{
    const QString twoCurves = QStringLiteral("250\t-10\t100\t40\n250\t-10\t200\t42\n250\t-10\t300\t44\n"
                                             "250\t-20\t100\t20\n250\t-20\t200\t21\n250\t-20\t300\t22\n");
    QString many;
    for (int i = 0; i < 1001; ++i)
        many += QStringLiteral("250\t-10\t%1\t40\n").arg(100 + i);
    const struct Case {
        const char *what;
        QString pasted;
        int form; // the index in the list of forms: 0 triode, 1 pentode
        QString message;
    } cases[] = {
        {"fewer points than parameters", QStringLiteral("250\t-10\t100\t40\n250\t-20\t200\t20\n250\t-20\t300\t30\n"), 1,
         QStringLiteral("Модель не підібрано: точок 3, а форма pentode (koren-pentode-atan) має 5 параметрів: потрібно "
                        "щонайменше 5 точок (краще кілька десятків на трьох–шести кривих). Точки залишились у "
                        "таблиці.")},
        {"one grid voltage",
         QStringLiteral(
             "\t-10\t100\t40\n\t-10\t150\t42\n\t-10\t200\t44\n\t-10\t250\t45\n\t-10\t300\t46\n\t-10\t350\t47\n"),
         0,
         QStringLiteral("Модель не підібрано: усі точки за однієї напруги сітки, Ug1 = -10 В: за ними не визначити μ; "
                        "додайте криві за інших Ug1. Точки залишились у таблиці.")},
        {"a negative current", QStringLiteral("250\t-10\t100\t40\n250\t-20\t200\t-3\n"), 1,
         QStringLiteral("Рядок 2, Ia, мА: струм анода має бути більше 0 мА: точку за відсічкою (струм 0 чи від'ємний) "
                        "модель не підбирає.")},
        {"a zero current", QStringLiteral("250\t-10\t100\t0\n"), 1,
         QStringLiteral("Рядок 1, Ia, мА: струм анода має бути більше 0 мА: точку за відсічкою (струм 0 чи від'ємний) "
                        "модель не підбирає.")},
        {"not a number", QStringLiteral("250\t-10\t100\t40\n250\t-10\t2OO\t42\n"), 1,
         QStringLiteral("Рядок 2, Ua, В: «2OO» — не число.")},
        {"a pentode's point without Ug2", QStringLiteral("250\t-10\t100\t40\n\t-10\t200\t42\n"), 1,
         QStringLiteral("Рядок 2, Ug2, В: порожня клітинка; впишіть число.")},
        {"a pentode's points on too few curves", twoCurves, 1, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
            page->formBox()->setCurrentIndex(c.form);
            paste(page->pointsTable(), c.pasted);
            const std::vector<QStringList> before = tableTexts(page->pointsTable());
            click(page->fitButton());
            EXPECT_FALSE(page->fit());
            EXPECT_FALSE(page->saveButton()->isEnabled());
            EXPECT_TRUE(page->messageLine()->property("problem").toBool());
            if (c.message.isEmpty())
                EXPECT_TRUE(page->messageLine()->text().startsWith(QStringLiteral("Модель не підібрано: ")))
                    << page->messageLine()->text().toStdString();
            else
                EXPECT_MESSAGE(page, c.message);
            EXPECT_EQ(tableTexts(page->pointsTable()), before) << "the points are kept";
        });
        EXPECT_EQ(readAll(ownFile()), QStringLiteral("<no file>"));
    }
    // More points than the table takes: the paste is refused and the table stays as it was.
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        paste(page->pointsTable(), twoCurves);
        const std::vector<QStringList> before = tableTexts(page->pointsTable());
        paste(page->pointsTable(), many);
        EXPECT_MESSAGE(page, QStringLiteral("У таблиці може бути щонайбільше 1000 точок, а стало б 1001. Нічого не "
                                            "вставлено: точки залишились як були."));
        EXPECT_TRUE(page->messageLine()->property("problem").toBool());
        EXPECT_EQ(tableTexts(page->pointsTable()), before);
    });
}

TEST_F(OwnTubePageTest, AFitThatDoesNotConvergeSaysSoAndKeepsThePoints)
{
    const QString source = tempPath() + QStringLiteral("/6P3S.csv");
    QFile original(QStringLiteral(VALVORIX_6P3S_CURVES_PATH));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    writeAll(source, original.readAll());
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        QString title;
        answerFileDialog(source, &title);
        click(page->importButton());
        const std::vector<QStringList> before = tableTexts(page->pointsTable());
        tube::FitOptions options;
        options.maxIterations = 2; // too few steps for any start
        page->setFitOptions(options);
        click(page->fitButton());
        EXPECT_FALSE(page->fit());
        EXPECT_TRUE(page->messageLine()->text().startsWith(QStringLiteral("Модель не підібрано: підбір не зійшовся")));
        EXPECT_TRUE(page->messageLine()->text().endsWith(QStringLiteral("Точки залишились як були.")));
        EXPECT_EQ(tableTexts(page->pointsTable()), before);
        // The points are still drawn, without curves.
        ASSERT_EQ(page->fitView()->chart()->series().size(), 1);
    });
}

// Files that cannot be imported: the line names the file and why, and the table stays.
TEST_F(OwnTubePageTest, AFileThatCannotBeImportedSaysWhyAndKeepsTheTable)
{
    const QString large = tempPath() + QStringLiteral("/large.csv");
    writeAll(large, QByteArray("Ug2_V,Ug1_V,Ua_V,Ia_mA\n") + QByteArray(2 << 20, '\n'));
    const QString header = tempPath() + QStringLiteral("/header.csv");
    writeAll(header, QByteArray("Ua,Ia\n100,20\n"));
    const QString broken = tempPath() + QStringLiteral("/broken.csv");
    writeAll(broken, QByteArray("\xEF\xBB\xBFUg2_V,Ug1_V,Ua_V,Ia_mA\n250,-10,100,40\n250,-10,x,42\n"
                                "250,\"-20,5\",200,20\n"));
    const struct {
        QString file;
        QString message;
        int rowsAfter; // -1: the table as it was
    } cases[] = {
        {large,
         QStringLiteral("Не вдалося прочитати файл «%1»: файл більший за 1 МіБ. Точки в таблиці залишились як були.")
             .arg(large),
         -1},
        {header,
         QStringLiteral("Файл «%1» не прочитано: рядок 1: у заголовку немає стовпця Ug2_V; очікується "
                        "\"Ug2_V,Ug1_V,Ua_V,Ia_mA\". Точки в таблиці залишились як були.")
             .arg(header),
         -1},
        {broken,
         QStringLiteral("Прочитано 2 точки з файла «%1».\nРядки, яких не вдалося прочитати (їх пропущено):\nрядок 3: "
                        "поле Ua_V не число: \"x\"")
             .arg(broken),
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
            paste(page->pointsTable(), QStringLiteral("250\t-10\t100\t40\n"));
            const std::vector<QStringList> before = tableTexts(page->pointsTable());
            QString title;
            answerFileDialog(c.file, &title);
            const auto boxes = answeringBoxes([&] { click(page->importButton()); }); // "Так" to replacing
            EXPECT_EQ(boxes.size(), c.rowsAfter < 0 ? 0u : 1u) << "asked only before points are replaced";
            EXPECT_MESSAGE(page, c.message);
            EXPECT_TRUE(page->messageLine()->property("problem").toBool());
            if (c.rowsAfter < 0) {
                EXPECT_EQ(tableTexts(page->pointsTable()), before);
            } else {
                EXPECT_EQ(page->pointsTable()->rowCount(), c.rowsAfter);
                EXPECT_EQ(tableTexts(page->pointsTable())[1], QStringList({"250", "-20,5", "200", "20"}));
            }
        });
    }
}

// A name the list cannot take is refused with its reason; a name an own tube has is replaced only
// when the builder says "Так".
TEST_F(OwnTubePageTest, NamesAreCheckedAndAnOwnTubeIsReplacedOnlyWhenTheBuilderSaysSo)
{
    const std::vector<TypedPoint> typed = points300B();
    QString pasted;
    for (const TypedPoint &p : typed)
        pasted += QStringLiteral("\t%1\t%2\t%3\n").arg(comma(p.ug1, 0), comma(p.ua, 0), comma(p.ia, 4));
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        page->formBox()->setCurrentIndex(0);
        paste(page->pointsTable(), pasted);
        click(page->fitButton());
        ASSERT_TRUE(page->fit());
        const struct {
            QString name;
            QString message;
        } refused[] = {
            {QString(), QStringLiteral("Назву не прийнято: назва лампи порожня.")},
            {QStringLiteral(" 300B"),
             QStringLiteral("Назву не прийнято: назва лампи не може починатися чи закінчуватися пропуском.")},
            {QStringLiteral("EL34"), QString()},
        };
        for (const auto &r : refused) {
            uitest::retype(page->nameField(), r.name);
            click(page->saveButton());
            if (r.message.isEmpty())
                EXPECT_TRUE(page->messageLine()->text().startsWith(QStringLiteral("Назву не прийнято: ")))
                    << page->messageLine()->text().toStdString();
            else
                EXPECT_MESSAGE(page, r.message);
            EXPECT_TRUE(page->messageLine()->property("problem").toBool());
            EXPECT_EQ(page->window()->focusWidget(), page->nameField());
        }
        EXPECT_EQ(readAll(ownFile()), QStringLiteral("<no file>"));

        uitest::retype(page->nameField(), QStringLiteral("мій"));
        QTest::keyClick(page->nameField(), Qt::Key_Return); // Enter in the name saves too
        const QString saved = readAll(ownFile());
        EXPECT_TRUE(saved.contains(QStringLiteral("\nмій,koren-triode,")));

        // The same name again, with another form's fit: "Ні" leaves the tube as it was.
        page->formBox()->setCurrentIndex(2);
        paste(page->pointsTable(), QStringLiteral("250\t-10\t100\t40\n250\t-10\t200\t42\n250\t-10\t300\t44\n"
                                                  "250\t-20\t100\t20\n250\t-20\t200\t21\n250\t-20\t300\t22\n"
                                                  "200\t-10\t100\t30\n200\t-10\t200\t31\n200\t-20\t100\t12\n"
                                                  "200\t-20\t200\t13\n150\t-5\t100\t30\n150\t-5\t200\t31\n"));
        click(page->fitButton());
        ASSERT_TRUE(page->fit()) << page->messageLine()->text().toStdString();
        QString question;
        when([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; },
             [&question] {
                 auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                 question = box->text();
                 for (QAbstractButton *b : box->buttons())
                     if (b->text() == QStringLiteral("Ні"))
                         QTest::mouseClick(b, Qt::LeftButton);
             });
        click(page->saveButton());
        EXPECT_EQ(question, QStringLiteral("Моя лампа «мій» уже є. Замінити її цією підгонкою?"));
        EXPECT_EQ(readAll(ownFile()), saved);
        EXPECT_MESSAGE(page, QStringLiteral("Нічого не змінено: лампа «мій» залишилась як була."));
        // "Так" replaces it.
        const auto boxes = answeringBoxes([&] { click(page->saveButton()); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].buttons, QStringList({"Так", "Ні"}));
        EXPECT_EQ(boxes[0].icon, QMessageBox::Question);
        EXPECT_TRUE(readAll(ownFile()).contains(QStringLiteral("\nмій,koren-pentode-atan-lam,")));
        EXPECT_FALSE(readAll(ownFile()).contains(QStringLiteral("koren-triode")));
    });
}

// A broken line of the own-tubes file: a box names it with its number when the window opens, and
// the good lines load; the first change keeps the file as it was beside it.
TEST_F(OwnTubePageTest, ABrokenLineOfTheOwnTubesFileIsReportedWithItsNumber)
{
    tube::ModelSet own = *tube::findSet(tube::builtInModelSets(), "300B");
    own.name = "300B-моя";
    own.own = true;
    own.repository = own.path = own.commit = own.subckt = own.terms = {};
    own.sheet = "мій паспорт";
    const std::string good = tube::ownTubesCsv({own});
    writeAll(ownFile(), QByteArray::fromStdString(good) + "зламана,koren-triode,не число\n");
    const auto boxes = answeringBoxes([&] {
        onOwnPage([&](TFormTubeCurves *w, OwnTubePage *) {
            EXPECT_TRUE(tubeItems(w).contains(QStringLiteral("300B-моя (моя)")));
            EXPECT_FALSE(tubeItems(w).join(QLatin1Char('|')).contains(QStringLiteral("зламана")));
        });
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(
        QStringLiteral(
            "У файлі ваших ламп «%1» пропущено рядки, яких не вдалося прочитати (решту завантажено):\nрядок 3: ")
            .arg(ownFile())))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(QFile::exists(ownFile())) << "nothing written at the opening";
    EXPECT_FALSE(QFile::exists(ownFile() + QStringLiteral(".bak")));
}

} // namespace

namespace {

using namespace owntubetest;

// The design keeps the own tube it shows, its set with it: opened where the own-tubes file does not
// have it (another machine), the window still offers and draws it.
TEST_F(OwnTubePageTest, AnOwnTubeTheDesignKeepsIsDrawnWithoutTheOwnTubesFile)
{
    const std::vector<TypedPoint> typed = points300B();
    QString pasted;
    for (const TypedPoint &p : typed)
        pasted += QStringLiteral("\t%1\t%2\t%3\n").arg(comma(p.ug1, 0), comma(p.ua, 0), comma(p.ia, 4));
    onOwnPage([&](TFormTubeCurves *w, OwnTubePage *page) {
        page->formBox()->setCurrentIndex(0);
        paste(page->pointsTable(), pasted);
        click(page->fitButton());
        uitest::retype(page->nameField(), QStringLiteral("мій 300B"));
        click(page->saveButton());
        choose(w->entriesRow()->tubeBox(), QStringLiteral("мій 300B"));
        ASSERT_TRUE(w->analysis().model);
    });
    ASSERT_TRUE(designKeeper()->tubeModelTexts());
    EXPECT_EQ(designKeeper()->tubeModelTexts()->name, "мій 300B");
    EXPECT_TRUE(designKeeper()->tubeModelTexts()->ownSet.find("\nмій 300B,koren-triode,") != std::string::npos);

    ASSERT_TRUE(QFile::remove(ownFile()));
    // The design's Ea, Uc1 and m, which the window draws an own tube at (it has no handbook row).
    type(form1->field(2), QStringLiteral("300"));
    type(form1->field(8), QStringLiteral("-62"));
    type(form1->field(7), QStringLiteral("1"));
    onOwnPage([&](TFormTubeCurves *w, OwnTubePage *) {
        EXPECT_TRUE(tubeItems(w).contains(QStringLiteral("мій 300B (моя)")));
        EXPECT_EQ(w->entriesRow()->entries().tube, "мій 300B") << "it opens on the design's tube";
        ASSERT_TRUE(w->analysis().model) << u(w->problemLine()->text()) << u(w->tubeLine()->text());
        EXPECT_TRUE(w->analysis().model->set->own);
        EXPECT_NE(w->curvesView(), nullptr);
    });
    EXPECT_FALSE(QFile::exists(ownFile())) << "the design's tube is not written into the own-tubes file";
}

} // namespace

namespace {

using namespace owntubetest;

// Tab along the page: the form, the table (which takes Tab from cell to cell, as a spreadsheet does,
// and opens a new row from its last cell), the buttons under it, the name and "Зберегти як мою лампу",
// then the window's buttons.
TEST_F(OwnTubePageTest, TabGoesAlongThePageAndTheTableOpensANewRowFromItsLastCell)
{
    onOwnPage([&](TFormTubeCurves *w, OwnTubePage *page) {
        page->formBox()->setFocus();
        QTest::keyClick(page->formBox(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), page->pointsTable());
        const int rows = page->pointsTable()->rowCount();
        page->pointsTable()->setCurrentCell(rows - 1, 3);
        QTest::keyClick(page->pointsTable(), Qt::Key_Tab);
        EXPECT_EQ(page->pointsTable()->rowCount(), rows + 1);
        EXPECT_EQ(page->pointsTable()->currentRow(), rows);
        EXPECT_EQ(page->pointsTable()->currentColumn(), 0);
        const QList<QWidget *> chain = {page->addRowButton(), page->deleteRowsButton(), page->importButton(),
                                        page->exportButton(), page->fitButton(),        page->nameField()};
        page->addRowButton()->setFocus();
        for (QWidget *next : chain.mid(1)) {
            QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(w->focusWidget(), next) << next->objectName().toStdString();
        }
        // "Зберегти як мою лампу" is disabled before a fit: Tab passes it by.
        QTest::keyClick(page->nameField(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), w->transferButton()) << u(w->focusWidget()->objectName());
        // After a fit it is the next stop, and the figures are none.
        QString pasted;
        for (const TypedPoint &p : points300B())
            pasted += QStringLiteral("\t%1\t%2\t%3\n").arg(comma(p.ug1, 0), comma(p.ua, 0), comma(p.ia, 4));
        page->formBox()->setCurrentIndex(0);
        paste(page->pointsTable(), pasted);
        click(page->fitButton());
        ASSERT_TRUE(page->fit());
        page->nameField()->setFocus();
        QTest::keyClick(page->nameField(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), page->saveButton());
        QTest::keyClick(page->saveButton(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), w->transferButton()) << u(w->focusWidget()->objectName());
    });
}

} // namespace

namespace {

using namespace owntubetest;

// Importing over typed points asks first; "Ні" keeps them.
TEST_F(OwnTubePageTest, ImportingOverTypedPointsAsksFirst)
{
    const QString source = tempPath() + QStringLiteral("/two.csv");
    writeAll(source, QByteArray("Ug2_V,Ug1_V,Ua_V,Ia_mA\n250,-10,100,40\n250,-20,200,20\n"));
    onOwnPage([&](TFormTubeCurves *, OwnTubePage *page) {
        paste(page->pointsTable(), QStringLiteral("250\t-5\t150\t60\n"));
        const std::vector<QStringList> before = tableTexts(page->pointsTable());
        QString title, question;
        answerFileDialog(source, &title);
        when([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; },
             [&question] {
                 auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                 question = box->text();
                 for (QAbstractButton *b : box->buttons())
                     if (b->text() == QStringLiteral("Ні"))
                         QTest::mouseClick(b, Qt::LeftButton);
             });
        click(page->importButton());
        EXPECT_EQ(u(question),
                  u(QStringLiteral("У таблиці вже є точки. Замінити їх 2 точками з файла «%1»?").arg(source)));
        EXPECT_MESSAGE(page, QStringLiteral("Нічого не імпортовано: точки таблиці залишились як були."));
        EXPECT_EQ(tableTexts(page->pointsTable()), before);
        // "Так" replaces them.
        answerFileDialog(source, &title);
        const auto boxes = answeringBoxes([&] { click(page->importButton()); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(page->pointsTable()->rowCount(), 2);
        EXPECT_EQ(tableTexts(page->pointsTable())[1], QStringList({"250", "-20", "200", "20"}));
    });
}

} // namespace
