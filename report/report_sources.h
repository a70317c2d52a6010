#pragma once

#include <QString>

// Every caption and field text that the report reads, as the windows hold them when
// "Зберегти дані в файл" is pressed. Members are named after the controls; the defaults are
// the texts the controls have when the windows are created.

// The first calculation window TForm1: captions Label2 ... Label15, fields Edit1 ... Edit13,
// and the tube name Label22 that the handbook fills in.
struct ReportForm1Texts {
    QString label2 = QStringLiteral("Pвих, Вт");
    QString label3 = QStringLiteral("Ea, V");
    QString label4 = QStringLiteral("Fнижн, Гц");
    QString label5 = QStringLiteral("Fверх, Гц");
    QString label6 = QStringLiteral("Rн, Ом");
    QString label7 = QStringLiteral("kkd(70%-85%)");
    QString label8 = QStringLiteral("m (кільк. ламп");
    QString label9 = QStringLiteral("Uc1, V");
    QString label10 = QStringLiteral("Pa max, Вт");
    QString label11 = QStringLiteral("Ri, Ом");
    QString label12 = QStringLiteral("Ua min, V");
    QString label13 = QStringLiteral("Ia max, mA");
    QString label14 = QStringLiteral("Ia min, mA");
    QString label15 = QStringLiteral("в одному плечі)");
    QString label22;                             // tube name, empty unless the handbook filled it
    QString edit1 = QStringLiteral("0");         // Pout, W
    QString edit2 = QStringLiteral("0");         // Ea, V
    QString edit3 = QStringLiteral("20");        // Flow, Hz
    QString edit4 = QStringLiteral("20000");     // Fhigh, Hz
    QString edit5 = QStringLiteral("4");         // Rn, Ω
    QString edit6 = QStringLiteral("85");        // Kkd, %
    QString edit7 = QStringLiteral("1");         // M, tubes per arm
    QString edit8 = QStringLiteral("0");         // Uc1, V
    QString edit9 = QStringLiteral("0");         // PaMax, W
    QString edit10 = QStringLiteral("0");        // Ri, Ω
    QString edit11 = QStringLiteral("0");        // UaMin, V
    QString edit12 = QStringLiteral("0");        // IaMax, mA
    QString edit13 = QStringLiteral("0");        // IaMin, mA
};

// The transformer window TForm2: captions Label6 ... Label9, fields Edit1 ... Edit5.
struct ReportForm2Texts {
    QString label6 = QStringLiteral("a, см");
    QString label7 = QStringLiteral("b, см");
    QString label8 = QStringLiteral("y, см");
    QString label9 = QStringLiteral("h, см");
    QString edit1 = QStringLiteral("0"); // CoreA, cm
    QString edit2 = QStringLiteral("0"); // CoreB, cm
    QString edit3 = QStringLiteral("0"); // CoreY, cm
    QString edit4 = QStringLiteral("0"); // CoreH, cm
    QString edit5 = QStringLiteral("0"); // Iz, mA
};

// The results window TForm4: captions Label1 ... Label9, Label11, Label13, fields Edit1 ... Edit11.
struct ReportForm4Texts {
    QString label1 = QStringLiteral("n1");
    QString label2 = QStringLiteral("n2");
    QString label3 = QStringLiteral("d1, мм");
    QString label4 = QStringLiteral("d2, мм");
    QString label5 = QStringLiteral("L1, Гн");
    QString label6 = QStringLiteral("Ls,  Гн");
    QString label7 = QStringLiteral("sigma");
    QString label8 = QStringLiteral("Коеф.нелін.спотв. %");
    QString label9 = QStringLiteral("Raa, Ом");
    QString label11 = QStringLiteral("коеф. трансф.");
    QString label13 = QStringLiteral("Rk, Oм"); // the O is Latin
    QString edit1 = QStringLiteral("Edit1");   // N1
    QString edit2 = QStringLiteral("Edit2");   // N2
    QString edit3 = QStringLiteral("Edit3");   // D1, mm
    QString edit4 = QStringLiteral("Edit4");   // D2, mm
    QString edit5 = QStringLiteral("Edit5");   // L1, H
    QString edit6 = QStringLiteral("Edit6");   // Ls, H
    QString edit7 = QStringLiteral("Edit7");   // Sigma
    QString edit8 = QStringLiteral("Edit8");   // Kd, %
    QString edit9 = QStringLiteral("Edit9");   // Raa, Ω
    QString edit10 = QStringLiteral("Edit10"); // Rk, Ω
    QString edit11 = QStringLiteral("Edit11"); // Ktr
};

struct ReportSources {
    ReportForm1Texts form1;
    ReportForm2Texts form2;
    ReportForm4Texts form4;
};
