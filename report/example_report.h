#pragma once

#include <QString>
#include <QStringList>

// The worked example's fixed report (the memo of TForm12): 28 text lines, each followed by an
// empty line, and one more empty line; every line ends with a line break. The texts differ from
// the calculation's report in spacing and wording on purpose and are kept letter for letter.
QStringList exampleReportLines(); // the 57 lines, without their breaks
QString exampleReportText();      // the memo's text: each of the 57 lines followed by "\n"
