#include "cli/system_separator.h"

#include <QLocale>
#include <QString>

char systemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point == QStringLiteral(",") ? ',' : '.';
}
