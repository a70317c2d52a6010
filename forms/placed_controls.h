#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Controls placed at fixed design positions, as the worked example's windows lay them out.

// A label sized to its text with its top-left corner at `at`.
QLabel *placedLabel(const QString &objectName, const QString &text, QWidget *parent, QPoint at);

// A button at `at`; Enter presses it while it has the focus.
QPushButton *placedButton(const QString &objectName, const QString &caption, QWidget *parent, QRect at);
