#pragma once

// The fixture of the curves window's page "Власна лампа": the first window shown, the page reached
// through "Характеристики лампи…", and the user's ways with its table, lists and file dialogs.
#include "tests/gui/text_keys.h"
#include "tests/gui/ui_fixture.h"

#include "calc/tube/equations.h"
#include "calc/tube/fit_points.h"
#include "calc/tube/model_table.h"
#include "calc/tube/own_tubes.h"
#include "forms/Unit1.h"
#include "forms/UnitTubeCurves.h"
#include "forms/design_keeper.h"
#include "forms/own_tube_page.h"
#include "forms/tube_curves_button.h"
#include "forms/tube_curves_entries.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <ostream>

namespace owntubetest {

#define EXPECT_MESSAGE(page, expected) EXPECT_EQ(u((page)->messageLine()->text()), u(expected))

// A text as a failure shows it.
inline std::string u(const QString &text)
{
    return text.toStdString();
}

class OwnTubePageTest : public uitest::UiTestFixture {
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        createStartupWindows();
        form1 = form<TForm1>();
        app::show(form1);
        services().setDecimalSeparator(QLatin1Char(','));
    }

    QString ownFile() const { return tempPath() + QStringLiteral("/data/valvorix/my-tubes.csv"); }

    static QString readAll(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<no file>");
        return QString::fromUtf8(file.readAll());
    }
    static void writeAll(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Presses "Характеристики лампи…", goes to the page "Власна лампа" and runs `action` there
    // while the window is shown modally; Escape closes the window afterwards.
    void onOwnPage(const std::function<void(TFormTubeCurves *, OwnTubePage *)> &action)
    {
        bool ran = false;
        when(
            [] {
                auto *w = app::window<TFormTubeCurves>();
                const QWidget *modal = QApplication::activeModalWidget();
                return w && w->isVisible() && app::isShownModally(w) && !(modal && modal->inherits("QMessageBox"));
            },
            [&] {
                TFormTubeCurves *w = app::window<TFormTubeCurves>();
                w->pages()->setCurrentWidget(w->ownTubePage());
                action(w, w->ownTubePage());
                ran = true;
                QTest::keyClick(w, Qt::Key_Escape);
            });
        click(control<QPushButton>(form1, kTubeCurvesButtonName));
        EXPECT_TRUE(ran);
        EXPECT_EQ(app::window<TFormTubeCurves>(), nullptr);
    }

    // Types `text` into a cell as a user does: F2 opens the cell's editor, Enter takes the text.
    static void typeCell(QTableWidget *table, int row, int column, const QString &text)
    {
        table->setFocus();
        table->setCurrentCell(row, column);
        QTest::keyClick(table, Qt::Key_F2);
        QLineEdit *editor = nullptr; // the open one: a closed editor lingers until deleted later
        for (QLineEdit *line : table->viewport()->findChildren<QLineEdit *>())
            if (line->isVisible())
                editor = line;
        ASSERT_NE(editor, nullptr) << "the cell's editor opened";
        editor->selectAll();
        uitest::typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static std::vector<QStringList> tableTexts(QTableWidget *table)
    {
        std::vector<QStringList> rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columnCount(); ++c)
                row << (table->item(r, c) ? table->item(r, c)->text() : QString());
            rows.push_back(row);
        }
        return rows;
    }

    // The clipboard's text pasted with Ctrl+V into the table at its first cell.
    static void paste(QTableWidget *table, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        table->setFocus();
        table->setCurrentCell(0, 0);
        QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    }

    // Chooses the item of a list whose text starts with `start`, with the keyboard.
    static void choose(QComboBox *box, const QString &start)
    {
        int target = -1;
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).startsWith(start))
                target = i;
        ASSERT_GE(target, 0) << start.toStdString();
        box->setFocus();
        while (box->currentIndex() < target)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > target)
            QTest::keyClick(box, Qt::Key_Up);
    }

    QStringList tubeItems(TFormTubeCurves *w)
    {
        QStringList items;
        for (int i = 0; i < w->entriesRow()->tubeBox()->count(); ++i)
            items << w->entriesRow()->tubeBox()->itemText(i);
        return items;
    }

    // Answers the next file dialog with `file`, as its own button does.
    void answerFileDialog(const QString &file, QString *title)
    {
        when([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr; },
             [file, title] {
                 auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                 *title = dialog->windowTitle();
                 dialog->selectFile(file);
                 static_cast<QDialog *>(dialog)->accept();
             });
    }

    TForm1 *form1 = nullptr;
};

// 300B of the table: its current at three grid voltages and three anode voltages, in mA.
struct TypedPoint {
    double ug1, ua, ia;
};
inline std::vector<TypedPoint> points300B()
{
    const tube::ModelSet *set = tube::findSet(tube::builtInModelSets(), "300B");
    std::vector<TypedPoint> points;
    for (double ug1 : {-20.0, -40.0, -60.0})
        for (double ua : {200.0, 300.0, 400.0})
            points.push_back({ug1, ua, tube::triodeCurrent(set->params, ua, ug1) * 1000});
    return points;
}

inline QString comma(double x, int decimals)
{
    return QString::number(x, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace owntubetest
