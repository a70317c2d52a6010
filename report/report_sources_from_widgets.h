#pragma once

#include "report/report_sources.h"

class QObject;

// Reads the report's sources from the three windows by the controls' object names
// (TForm1: Label2 ... Label15, Label22, Edit1 ... Edit13; TForm2: Label6 ... Label9,
// Edit1 ... Edit5; TForm4: Label1 ... Label9, Label11, Label13, Edit1 ... Edit11).
// A control that is missing is a fault of the window and throws std::logic_error.
ReportSources readReportSources(const QObject &form1, const QObject &form2, const QObject &form4);
