#include "report/report_sources_from_widgets.h"

#include <QLabel>
#include <QLineEdit>

#include <stdexcept>

namespace {

template <typename Control> const Control &control(const QObject &form, const char *name)
{
    const auto *found = form.findChild<Control *>(QLatin1String(name));
    if (!found)
        throw std::logic_error(form.objectName().toStdString() + " has no control " + name);
    return *found;
}

QString caption(const QObject &form, const char *name)
{
    return control<QLabel>(form, name).text();
}

QString field(const QObject &form, const char *name)
{
    return control<QLineEdit>(form, name).text();
}

} // namespace

ReportSources readReportSources(const QObject &form1, const QObject &form2, const QObject &form4)
{
    ReportSources s;
    ReportForm1Texts &f1 = s.form1;
    f1.label2 = caption(form1, "Label2");
    f1.label3 = caption(form1, "Label3");
    f1.label4 = caption(form1, "Label4");
    f1.label5 = caption(form1, "Label5");
    f1.label6 = caption(form1, "Label6");
    f1.label7 = caption(form1, "Label7");
    f1.label8 = caption(form1, "Label8");
    f1.label9 = caption(form1, "Label9");
    f1.label10 = caption(form1, "Label10");
    f1.label11 = caption(form1, "Label11");
    f1.label12 = caption(form1, "Label12");
    f1.label13 = caption(form1, "Label13");
    f1.label14 = caption(form1, "Label14");
    f1.label15 = caption(form1, "Label15");
    f1.label22 = caption(form1, "Label22");
    f1.edit1 = field(form1, "Edit1");
    f1.edit2 = field(form1, "Edit2");
    f1.edit3 = field(form1, "Edit3");
    f1.edit4 = field(form1, "Edit4");
    f1.edit5 = field(form1, "Edit5");
    f1.edit6 = field(form1, "Edit6");
    f1.edit7 = field(form1, "Edit7");
    f1.edit8 = field(form1, "Edit8");
    f1.edit9 = field(form1, "Edit9");
    f1.edit10 = field(form1, "Edit10");
    f1.edit11 = field(form1, "Edit11");
    f1.edit12 = field(form1, "Edit12");
    f1.edit13 = field(form1, "Edit13");

    ReportForm2Texts &f2 = s.form2;
    f2.label6 = caption(form2, "Label6");
    f2.label7 = caption(form2, "Label7");
    f2.label8 = caption(form2, "Label8");
    f2.label9 = caption(form2, "Label9");
    f2.edit1 = field(form2, "Edit1");
    f2.edit2 = field(form2, "Edit2");
    f2.edit3 = field(form2, "Edit3");
    f2.edit4 = field(form2, "Edit4");
    f2.edit5 = field(form2, "Edit5");

    ReportForm4Texts &f4 = s.form4;
    f4.label1 = caption(form4, "Label1");
    f4.label2 = caption(form4, "Label2");
    f4.label3 = caption(form4, "Label3");
    f4.label4 = caption(form4, "Label4");
    f4.label5 = caption(form4, "Label5");
    f4.label6 = caption(form4, "Label6");
    f4.label7 = caption(form4, "Label7");
    f4.label8 = caption(form4, "Label8");
    f4.label9 = caption(form4, "Label9");
    f4.label11 = caption(form4, "Label11");
    f4.label13 = caption(form4, "Label13");
    f4.edit1 = field(form4, "Edit1");
    f4.edit2 = field(form4, "Edit2");
    f4.edit3 = field(form4, "Edit3");
    f4.edit4 = field(form4, "Edit4");
    f4.edit5 = field(form4, "Edit5");
    f4.edit6 = field(form4, "Edit6");
    f4.edit7 = field(form4, "Edit7");
    f4.edit8 = field(form4, "Edit8");
    f4.edit9 = field(form4, "Edit9");
    f4.edit10 = field(form4, "Edit10");
    f4.edit11 = field(form4, "Edit11");
    return s;
}
