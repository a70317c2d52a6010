#pragma once

#include "report/report_sources.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <ostream>

// The worked case as the windows show it after the calculation (decimal comma).
inline ReportSources workedCaseSources()
{
    ReportSources s;
    ReportForm1Texts &f1 = s.form1;
    f1.edit1 = "40";
    f1.edit2 = "400";
    f1.edit3 = "60";
    f1.edit4 = "20000";
    f1.edit5 = "90";
    f1.edit6 = "85";
    f1.edit7 = "2";
    f1.edit8 = "-30";
    f1.edit9 = "20";
    f1.edit10 = "15000";
    f1.edit11 = "80";
    f1.edit12 = "170";
    f1.edit13 = "12";
    ReportForm2Texts &f2 = s.form2;
    f2.edit1 = "3";
    f2.edit2 = "6";
    f2.edit3 = "1,5";
    f2.edit4 = "4,5";
    f2.edit5 = "70";
    ReportForm4Texts &f4 = s.form4;
    f4.edit1 = "1633";
    f4.edit2 = "243";
    f4.edit3 = "0,153";
    f4.edit4 = "0,396";
    f4.edit5 = "14,177";
    f4.edit6 = "0,1143";
    f4.edit7 = "0,00806";
    f4.edit8 = "7,685";
    f4.edit9 = "4051";
    f4.edit10 = "500";
    f4.edit11 = "6,71";
    return s;
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

inline QByteArray fixtureBytes(const char *name)
{
    return readBytes(QString::fromUtf8(VALVORIX_REPORT_FIXTURES) + QLatin1Char('/') + QLatin1String(name));
}

// Readable failure messages for Qt strings.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral("\", \"")).prepend('"').append('"').toStdString() << ']';
}
QT_END_NAMESPACE
