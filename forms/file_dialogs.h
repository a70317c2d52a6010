#pragma once

#include <QString>

class QWidget;

// The file dialogs of the program's own windows: Qt's dialog in Ukrainian (its captions set here,
// the rest from Qt's Ukrainian translation while the dialog is open), modal over `parent`. Each
// returns the chosen file, or an empty text when the user cancels.
namespace app {

// A CSV file to read.
QString chooseCsvToOpen(QWidget *parent, const QString &title, const QString &folder);

// A CSV file to write, `proposed` (a full path) proposed; the dialog asks before replacing a file.
QString chooseCsvToSave(QWidget *parent, const QString &title, const QString &proposed);

} // namespace app
