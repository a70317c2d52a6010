#include "report/report_buffer.h"
#include "report/report_file.h"
#include "report/report_lines.h"
#include "report/report_sources_from_widgets.h"
#include "report_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

void addLabel(QWidget &form, const char *name, const QString &text)
{
    auto *label = new QLabel(text, &form);
    label->setObjectName(QLatin1String(name));
}

void addEdit(QWidget &form, const char *name, const QString &text)
{
    auto *edit = new QLineEdit(text, &form);
    edit->setObjectName(QLatin1String(name));
}

// Stand-ins for the three windows with their captions and the worked case's texts.
struct Windows {
    Windows()
    {
        const ReportSources s = workedCaseSources();
        const ReportForm1Texts &f1 = s.form1;
        const QString f1Labels[] = {f1.label2,  f1.label3,  f1.label4,  f1.label5,  f1.label6,
                                    f1.label7,  f1.label8,  f1.label9,  f1.label10, f1.label11,
                                    f1.label12, f1.label13, f1.label14, f1.label15};
        for (int i = 0; i < 14; ++i)
            addLabel(form1, QStringLiteral("Label%1").arg(i + 2).toLatin1().constData(), f1Labels[i]);
        addLabel(form1, "Label22", f1.label22);
        const QString f1Edits[] = {f1.edit1, f1.edit2, f1.edit3,  f1.edit4,  f1.edit5,  f1.edit6, f1.edit7,
                                   f1.edit8, f1.edit9, f1.edit10, f1.edit11, f1.edit12, f1.edit13};
        for (int i = 0; i < 13; ++i)
            addEdit(form1, QStringLiteral("Edit%1").arg(i + 1).toLatin1().constData(), f1Edits[i]);
        addEdit(form1, "Edit14", QStringLiteral("60"));

        const ReportForm2Texts &f2 = s.form2;
        addLabel(form2, "Label6", f2.label6);
        addLabel(form2, "Label7", f2.label7);
        addLabel(form2, "Label8", f2.label8);
        addLabel(form2, "Label9", f2.label9);
        const QString f2Edits[] = {f2.edit1, f2.edit2, f2.edit3, f2.edit4, f2.edit5};
        for (int i = 0; i < 5; ++i)
            addEdit(form2, QStringLiteral("Edit%1").arg(i + 1).toLatin1().constData(), f2Edits[i]);
        addEdit(form2, "Edit6", QStringLiteral("85"));

        const ReportForm4Texts &f4 = s.form4;
        const QString f4Labels[] = {f4.label1, f4.label2, f4.label3, f4.label4, f4.label5,
                                    f4.label6, f4.label7, f4.label8, f4.label9};
        for (int i = 0; i < 9; ++i)
            addLabel(form4, QStringLiteral("Label%1").arg(i + 1).toLatin1().constData(), f4Labels[i]);
        addLabel(form4, "Label11", f4.label11);
        addLabel(form4, "Label13", f4.label13);
        const QString f4Edits[] = {f4.edit1, f4.edit2, f4.edit3, f4.edit4,  f4.edit5, f4.edit6,
                                   f4.edit7, f4.edit8, f4.edit9, f4.edit10, f4.edit11};
        for (int i = 0; i < 11; ++i)
            addEdit(form4, QStringLiteral("Edit%1").arg(i + 1).toLatin1().constData(), f4Edits[i]);
    }
    QWidget form1, form2, form4;
};

TEST(ReportSourcesFromWidgets, WindowsTextsGiveTheWorkedCaseReport)
{
    Windows w;
    TextReportBuffer buffer;
    writeReport(buffer, readReportSources(w.form1, w.form2, w.form4), ',');
    EXPECT_EQ(reportFileBytes(buffer.text()), fixtureBytes("worked_case_report.txt"));
}

TEST(ReportSourcesFromWidgets, EditedFieldAndCaptionAreReadAsTheyStand)
{
    Windows w;
    w.form4.findChild<QLineEdit *>(QStringLiteral("Edit10"))->setText(QStringLiteral("510"));
    w.form1.findChild<QLabel *>(QStringLiteral("Label22"))->setText(QStringLiteral("EL34"));
    w.form2.findChild<QLineEdit *>(QStringLiteral("Edit5"))->setText(QStringLiteral("75"));
    const ReportSources s = readReportSources(w.form1, w.form2, w.form4);
    EXPECT_EQ(s.form4.edit10, QStringLiteral("510"));
    EXPECT_EQ(s.form4.edit11, QStringLiteral("6,71"));
    EXPECT_EQ(s.form1.label22, QStringLiteral("EL34"));
    EXPECT_EQ(s.form2.edit5, QStringLiteral("75"));
}

TEST(ReportSourcesFromWidgets, MissingControlIsAWiringFault)
{
    Windows w;
    delete w.form4.findChild<QLineEdit *>(QStringLiteral("Edit11"));
    EXPECT_THROW(readReportSources(w.form1, w.form2, w.form4), std::logic_error);
}

} // namespace
