// The report window TForm6 and the replace question TForm20, reached through the results window's
// report action, driven by the keys and buttons a user presses. Files go to a temporary folder.
#include "tests/gui/ui_fixture.h"

#include "tests/gui/text_keys.h"

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit20.h"
#include "forms/Unit4.h"
#include "forms/Unit6.h"
#include "forms/report_memo.h"
#include "report/report_file.h"
#include "tests/report/report_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <cerrno>
#include <cstring>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ReportWindow : public uitest::StartupWindowsFixture {
protected:
    void SetUp() override
    {
        StartupWindowsFixture::SetUp();
        folder = makeFolder(QStringLiteral("reports"));
        form6->setReportFolder(folder);
        enterWorkedCase();
        app::show(form4);
    }

    // The worked case's figures as the three windows show them after the calculation; the
    // captions are the windows' own.
    void enterWorkedCase()
    {
        const ReportSources s = workedCaseSources();
        for (std::size_t i = 0; i < s.stage.size(); ++i)
            form1->field(static_cast<int>(i) + 1)->setText(s.stage[i].text);
        for (std::size_t i = 0; i < s.core.size(); ++i)
            form2->field(static_cast<int>(i) + 1)->setText(s.core[i].text);
        form2->field(5)->setText(s.iz);
        for (const ResultFigureInfo &figure : kResultFigures)
            form4->resultField(figure.figure)->setText(s.results[resultIndex(figure.figure)].text);
    }

    QLineEdit *form4Edit(int number)
    {
        return control<QLineEdit>(form4, QStringLiteral("Edit%1").arg(number).toLatin1());
    }

    // "Зберегти дані в файл" on the results window.
    void makeReport() { click(control<QPushButton>(form4, "Button3")); }

    QString memoLine(int position) { return form6->memo()->document()->findBlockByNumber(position).text(); }

    // Types into the memo at the end of the line at `position`, as a user does.
    void typeIntoMemo(int position, const QString &text)
    {
        TReportMemo *memo = form6->memo();
        memo->setFocus();
        QTextCursor cursor(memo->document()->findBlockByNumber(position));
        cursor.movePosition(QTextCursor::EndOfBlock);
        memo->setTextCursor(cursor);
        uitest::typeText(memo, text);
    }

    QPushButton *saveButton() { return control<QPushButton>(form6, "Button1"); }
    QPushButton *closeButton() { return control<QPushButton>(form6, "Button2"); }

    QString folder;
};

TEST_F(ReportWindow, WindowAsBuilt)
{
    EXPECT_EQ(form6->windowTitle(), QStringLiteral("Збереження всіх даних в файл"));
    EXPECT_EQ(form6->size(), QSize(472, 352));
    EXPECT_EQ(form6->titleButtons(), TFormBase::TitleButtons::None);
    EXPECT_EQ(form6->memo()->toPlainText(), QStringLiteral("Memo1") + QString(65, QChar('\n')));
    EXPECT_EQ(form6->memo()->blockCount(), 66);
    EXPECT_FALSE(form6->memo()->isReadOnly());
    EXPECT_EQ(form6->memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(form6->memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form6->memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const std::pair<const char *, const char *> texts[] = {
        {"Label3", "Тип файлу:"},
        {"Button3", "*.txt"},
        {"Button4", "*.doc"},
        {"Button5", "*.rtf"},
        {"StaticText1", "Ви можете добавити"},
        {"StaticText2", "свої  записи до тексу,"},
        {"StaticText3", "наприклад марку лампи, тощо."},
        {"Label1", "Зберегти дані в слідуючий файл: "},
        {"Label2", ""},
        {"Button1", "Зберегти"},
        {"Button2", "Закрити"},
    };
    for (const auto &[name, text] : texts) {
        QWidget *widget = form6->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        const QString shown = widget->property("text").toString();
        EXPECT_EQ(shown, QString::fromUtf8(text)) << name;
    }
    EXPECT_EQ(form20->windowTitle(), QStringLiteral("Замінити файл?"));
    EXPECT_EQ(form20->size(), QSize(448, 125));
    EXPECT_EQ(form20->titleButtons(), TFormBase::TitleButtons::None);
    EXPECT_EQ(control<QLabel>(form20, "Label1")->text(), QStringLiteral("Файл "));
    EXPECT_EQ(control<QLabel>(form20, "Label4")->text(), QStringLiteral("Замінити файл ?"));
    EXPECT_EQ(form20->yesButton()->text(), QStringLiteral("Так"));
    EXPECT_EQ(form20->noButton()->text(), QStringLiteral("Ні"));
}

TEST_F(ReportWindow, ReportActionShowsTheWindowWritesTheReportAndEnterSavesIt)
{
    makeReport();
    EXPECT_TRUE(form6->isVisible());
    EXPECT_FALSE(form4->isVisible());
    const QString name = folder + QStringLiteral("Ламповий підсилювач 40 Вт.txt");
    EXPECT_EQ(form6->nameField()->text(), name);
    EXPECT_EQ(form6->nameField()->selectedText(), name) << "the whole name is selected";
    EXPECT_EQ(form6->focusWidget(), form6->nameField());
    EXPECT_EQ(form6->memo()->blockCount(), 66) << "writes replace lines and never append";
    EXPECT_EQ(reportFileBytes(form6->memo()->lines()), fixtureBytes("worked_case_report.txt"));

    QTest::keyClick(form6->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(readBytes(name), fixtureBytes("worked_case_report.txt"));
    EXPECT_EQ(form6->statusLine()->text(), QStringLiteral("Збережено в  \"") + name + QStringLiteral("\""));
    EXPECT_TRUE(services().events().empty());
}

// The windows hand over their captions and fields as they stand, the tube's name included; the
// result fields are read by figure, Rk from Edit10 and the turns ratio from Edit11.
TEST_F(ReportWindow, WindowsHandOverTheirTextsAsTheyStand)
{
    form4Edit(10)->setText(QStringLiteral("510"));
    control<QLabel>(form1, "Label22")->setText(QStringLiteral("EL34"));
    form2->field(5)->setText(QStringLiteral("75"));
    ReportSources s;
    form1->addReportTexts(s);
    form2->addReportTexts(s);
    form4->addReportTexts(s);
    EXPECT_EQ(s.stage[0].caption, QStringLiteral("Pвих, Вт"));
    EXPECT_EQ(s.stage[6].caption, QStringLiteral("m (кільк. ламп в одному плечі)"));
    EXPECT_EQ(s.stage[6].text, QStringLiteral("2"));
    EXPECT_EQ(s.stage[12].caption, QStringLiteral("Ia min, mA"));
    EXPECT_EQ(s.stage[12].text, QStringLiteral("12"));
    EXPECT_EQ(s.tubeName, QStringLiteral("EL34"));
    EXPECT_EQ(s.core[3].caption, QStringLiteral("h, см"));
    EXPECT_EQ(s.core[3].text, QStringLiteral("4,5"));
    EXPECT_EQ(s.iz, QStringLiteral("75"));
    const ReportEntry &rk = s.results[resultIndex(ResultFigure::Rk)];
    EXPECT_EQ(rk.caption, QStringLiteral("Rk, Oм"));
    EXPECT_EQ(rk.text, QStringLiteral("510"));
    const ReportEntry &ktr = s.results[resultIndex(ResultFigure::Ktr)];
    EXPECT_EQ(ktr.caption, QStringLiteral("коеф. трансф."));
    EXPECT_EQ(ktr.text, QStringLiteral("6,71"));

    makeReport();
    EXPECT_EQ(memoLine(38), QStringLiteral("Iz, mA:     75"));
    EXPECT_EQ(memoLine(60), QStringLiteral("Rk, Oм:  510  (Ним задається зміщення Uc1)"));
    EXPECT_EQ(memoLine(62), QStringLiteral("Марка лампи:   EL34"));
}

TEST_F(ReportWindow, NotesInUnwrittenLinesSurviveASecondReportAndWrittenOnesAreOverwritten)
{
    makeReport();
    typeIntoMemo(3, QStringLiteral("Лампа 6П3С, нотатка"));
    typeIntoMemo(4, QStringLiteral(" правка"));
    click(closeButton());
    EXPECT_FALSE(form6->isVisible());
    EXPECT_TRUE(form4->isVisible());
    EXPECT_EQ(form6->statusLine()->text(), QStringLiteral(" "));

    form4Edit(2)->setText(QStringLiteral("250")); // n2 edited by hand on the results window
    form6->nameField()->setText(QStringLiteral("something typed"));
    makeReport();
    EXPECT_EQ(memoLine(3), QStringLiteral("Лампа 6П3С, нотатка"));
    EXPECT_EQ(memoLine(4), QStringLiteral("Pвих, Вт:     40"));
    EXPECT_EQ(memoLine(42), QStringLiteral("n2:           250"));
    EXPECT_EQ(form6->nameField()->text(), folder + QStringLiteral("Ламповий підсилювач 40 Вт.txt"));
    EXPECT_EQ(form6->statusLine()->text(), QStringLiteral(" "));
}

TEST_F(ReportWindow, UndoInTheMemoNeverGoesBackPastTheLastReport)
{
    makeReport();
    typeIntoMemo(3, QStringLiteral("нотатка"));
    click(closeButton());
    form4Edit(2)->setText(QStringLiteral("250"));
    form4Edit(3)->setText(QStringLiteral("0,9"));
    makeReport();
    const QString secondReport = form6->memo()->lines();
    ASSERT_EQ(memoLine(42), QStringLiteral("n2:           250"));

    // Ctrl+Z in the memo: neither the report's lines nor the note typed before it come back out.
    form6->memo()->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(form6->memo(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form6->memo()->lines(), secondReport);
    EXPECT_FALSE(form6->memo()->document()->isUndoAvailable());

    // What the user types after the report stays undoable, back to the report and no further.
    typeIntoMemo(5, QStringLiteral("x"));
    EXPECT_EQ(memoLine(5), QStringLiteral("x"));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(form6->memo(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form6->memo()->lines(), secondReport);
    QTest::keyClick(form6->memo(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(memoLine(5), QStringLiteral("x")) << "and can be redone";
}

TEST_F(ReportWindow, NonNumberInN1GivesTheStandardErrorBoxAfterTheLinesBeforeIt)
{
    form4Edit(1)->setText(QStringLiteral("16x3"));
    const auto boxes = answeringBoxes([&] { makeReport(); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Valvorix"));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].text, QStringLiteral("'16x3' is not a valid floating point value."));
    EXPECT_EQ(boxes[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(form6->isVisible());
    EXPECT_FALSE(form4->isVisible());
    EXPECT_EQ(memoLine(39), QStringLiteral("----------------------------------Обрахований результат--------"));
    EXPECT_EQ(memoLine(40), QString()) << "the n1 line and all after it are not written";
    EXPECT_EQ(memoLine(42), QString());
}

TEST_F(ReportWindow, ShiftEnterInTheMemoBreaksTheLineLikeEnter)
{
    makeReport();
    typeIntoMemo(3, QStringLiteral("a"));
    QTest::keyClick(form6->memo(), Qt::Key_Return, Qt::ShiftModifier);
    uitest::typeText(form6->memo(), QStringLiteral("b"));
    EXPECT_EQ(form6->memo()->blockCount(), 67);
    EXPECT_EQ(memoLine(3), QStringLiteral("a"));
    EXPECT_EQ(memoLine(4), QStringLiteral("b"));
    EXPECT_FALSE(form6->memo()->lines().contains(QChar::LineSeparator));
}

TEST_F(ReportWindow, TypeButtonsProposeTheNameAfreshWithTheirExtension)
{
    makeReport();
    const std::pair<const char *, const char *> cases[] = {
        {"Button5", ".rtf"}, {"Button4", ".doc"}, {"Button3", ".txt"}};
    for (const auto &[button, extension] : cases) {
        uitest::retype(form6->nameField(), QStringLiteral("/elsewhere/my name.txt"));
        click(control<QPushButton>(form6, button));
        EXPECT_EQ(form6->nameField()->text(),
                  folder + QStringLiteral("Ламповий підсилювач 40 Вт") + QString::fromLatin1(extension));
    }
    form1->field(1)->setText(QStringLiteral("25"));
    click(control<QPushButton>(form6, "Button4"));
    EXPECT_EQ(form6->nameField()->text(), folder + QStringLiteral("Ламповий підсилювач 25 Вт.doc"));
    click(saveButton());
    EXPECT_EQ(readBytes(form6->nameField()->text()), reportFileBytes(form6->memo()->lines()))
        << "a \".doc\" holds the same plain text";
}

TEST_F(ReportWindow, EscClosesFromTheNameFieldAndDoesNothingInTheMemo)
{
    makeReport();
    click(saveButton());
    ASSERT_NE(form6->statusLine()->text(), QStringLiteral(" "));
    const QString memoBefore = form6->memo()->lines();
    form6->memo()->setFocus();
    QTest::keyClick(form6->memo(), Qt::Key_Escape);
    EXPECT_TRUE(form6->isVisible());
    EXPECT_FALSE(form4->isVisible());
    EXPECT_EQ(form6->memo()->lines(), memoBefore);

    form6->nameField()->setFocus();
    QTest::keyClick(form6->nameField(), Qt::Key_Escape);
    EXPECT_FALSE(form6->isVisible());
    EXPECT_TRUE(form4->isVisible());
    EXPECT_EQ(form6->statusLine()->text(), QStringLiteral(" "));
}

TEST_F(ReportWindow, SystemCloseGoesBackToTheResultsAndBlanksTheStatus)
{
    makeReport();
    click(saveButton());
    form6->close(); // the system's close command
    EXPECT_FALSE(form6->isVisible());
    EXPECT_TRUE(form4->isVisible());
    EXPECT_EQ(form6->statusLine()->text(), QStringLiteral(" "));
    EXPECT_FALSE(app::endRequested());
}

TEST_F(ReportWindow, TabOrderFromTheMemo)
{
    makeReport();
    form6->memo()->setFocus();
    QStringList visited{form6->focusWidget()->objectName()};
    for (int step = 0; step < 6; ++step) {
        QTest::keyClick(form6->focusWidget(), Qt::Key_Tab);
        visited << form6->focusWidget()->objectName();
    }
    EXPECT_EQ(visited, QStringList({"Memo1", "Button1", "Edit1", "Button2", "Button3", "Button4", "Button5"}));
}

enum class Answer { Yes, No, SystemClose, EscThenNo };

struct ReplaceCase {
    const char *name;
    Answer answer;
    bool replaced;
};

TEST_F(ReportWindow, AfterTheReplaceQuestionTheFocusIsBackInTheNameField)
{
    makeReport();
    const QString name = folder + QStringLiteral("старий звіт.txt");
    writeFile(name, "old report\r\n");
    uitest::retype(form6->nameField(), name);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form6));
    whenModal(form20, [&] { click(form20->noButton()); });
    QTest::keyClick(form6->nameField(), Qt::Key_Return); // Enter in the name field saves
    EXPECT_FALSE(form20->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form6));
    EXPECT_EQ(form6->focusWidget(), form6->nameField());
    EXPECT_EQ(QApplication::focusWidget(), form6->nameField());

    // Ctrl+A and a new name replace the name, and nothing of the report.
    const QString report = form6->memo()->lines();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    uitest::typeText(QApplication::focusWidget(), QStringLiteral("новий.txt"));
    EXPECT_EQ(form6->nameField()->text(), QStringLiteral("новий.txt"));
    EXPECT_EQ(form6->memo()->lines(), report);
}

TEST_F(ReportWindow, ExistingFileIsReplacedOnlyAfterYes)
{
    const ReplaceCase cases[] = {
        {"Так", Answer::Yes, true},
        {"Ні", Answer::No, false},
        {"system close acts like Ні", Answer::SystemClose, false},
        {"Esc does nothing, then Ні", Answer::EscThenNo, false},
    };
    for (const ReplaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        makeReport();
        const QString name = folder + QStringLiteral("старий звіт.doc");
        writeFile(name, "old report\r\n");
        form6->statusLine()->setText(QStringLiteral("Збережено в  \"earlier\""));
        uitest::retype(form6->nameField(), name);
        bool asked = false;
        whenModal(form20, [&] {
            asked = true;
            EXPECT_EQ(control<QLabel>(form20, "Label2")->text(),
                      QStringLiteral("\"") + name + QStringLiteral("\"   існує"));
            EXPECT_EQ(form20->focusWidget(), form20->yesButton());
            EXPECT_FALSE(app::isUsable(form6));
            switch (c.answer) {
            case Answer::Yes:
                QTest::keyClick(form20->yesButton(), Qt::Key_Return); // Enter presses the focused "Так"
                break;
            case Answer::No:
                click(form20->noButton());
                break;
            case Answer::SystemClose:
                form20->close();
                break;
            case Answer::EscThenNo:
                QTest::keyClick(form20->focusWidget(), Qt::Key_Escape);
                EXPECT_TRUE(form20->isVisible());
                EXPECT_TRUE(app::isShownModally(form20));
                click(form20->noButton());
                break;
            }
        });
        click(saveButton());
        EXPECT_TRUE(asked);
        EXPECT_FALSE(form20->isVisible());
        EXPECT_TRUE(app::isUsable(form6));
        EXPECT_TRUE(form6->isVisible());
        if (c.replaced) {
            EXPECT_EQ(readBytes(name), reportFileBytes(form6->memo()->lines()));
            EXPECT_EQ(form6->statusLine()->text(), QStringLiteral("Збережено в  \"") + name + QStringLiteral("\""));
        } else {
            EXPECT_EQ(readBytes(name), QByteArray("old report\r\n"));
            EXPECT_EQ(form6->statusLine()->text(), QStringLiteral("Збережено в  \"earlier\""));
        }
        EXPECT_TRUE(services().events().empty());
    }
}

TEST_F(ReportWindow, FailedSaveUnderYesKeepsTheQuestionOpenAndTheOldFile)
{
    makeReport();
    const QString name = folder + QStringLiteral("звіт.txt");
    writeFile(name, "old report\r\n");
    typeIntoMemo(3, QStringLiteral("\U0001F3B5")); // a character Windows-1251 cannot hold
    uitest::retype(form6->nameField(), name);
    std::vector<uitest::SeenBox> boxes;
    whenModal(form20, [&] {
        boxes = answeringBoxes([&] { click(form20->yesButton()); });
        EXPECT_TRUE(form20->isVisible()) << "the error ends the handler before its close";
        EXPECT_TRUE(app::isShownModally(form20));
        click(form20->noButton());
    });
    click(saveButton());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Valvorix"));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("U+1F3B5"))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.endsWith(QLatin1Char('.')));
    EXPECT_EQ(readBytes(name), QByteArray("old report\r\n"));
    EXPECT_EQ(form6->statusLine()->text(), QString());
}

struct CreationFailure {
    const char *name;
    QString relativeName;
    QString reason;
};

TEST_F(ReportWindow, NameThatCannotBeCreatedGivesTheCreationErrorAndAsksNothing)
{
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("a folder")));
    const CreationFailure cases[] = {
        // The system's reason is the C library's text in the user's language.
        {"missing folder", QStringLiteral("no such folder/звіт.txt"), QString::fromLocal8Bit(std::strerror(ENOENT))},
        {"an existing folder", QStringLiteral("a folder"), QString::fromLocal8Bit(std::strerror(EISDIR))},
    };
    makeReport();
    for (const CreationFailure &c : cases) {
        SCOPED_TRACE(c.name);
        form6->statusLine()->setText(QStringLiteral("Збережено в  \"earlier\""));
        const QString name = folder + c.relativeName;
        uitest::retype(form6->nameField(), name);
        const auto boxes = answeringBoxes([&] { click(saveButton()); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Valvorix"));
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes[0].text, QStringLiteral("Cannot create file \"%1\". %2.").arg(QDir::cleanPath(name), c.reason));
        EXPECT_FALSE(form20->isVisible());
        EXPECT_EQ(form6->statusLine()->text(), QStringLiteral("Збережено в  \"earlier\""));
        EXPECT_TRUE(form6->isVisible());
    }
}

} // namespace
