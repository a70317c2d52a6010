#pragma once

#include <QString>

class QWidget;

// The program's file dialogs: Qt's own dialog (not the desktop's, so that it speaks Ukrainian
// everywhere and tests can drive it), its captions set here and the rest of its texts Ukrainian
// while it is open (forms/dialog_texts.h), modal over `parent`. Each returns the chosen file, or an
// empty text when the user cancels.

// What one dialog is for.
struct FileDialogKind {
    QString title;
    QString objectName; // for tests that look for the dialog
    QString filter;     // "Аркуш PDF (*.pdf)"; the first filter is the one shown
    QString suffix;     // added to a name typed without an extension (saving only)
    QString accept;     // the accept button's text
};

// A file to write, starting at `proposed` (its folder and its name); the dialog asks before it
// replaces a file.
QString askFileToSave(QWidget *parent, const FileDialogKind &kind, const QString &proposed);
// An existing file to read, starting in `folder`.
QString askFileToOpen(QWidget *parent, const FileDialogKind &kind, const QString &folder);

namespace app {

// A CSV file to read.
QString chooseCsvToOpen(QWidget *parent, const QString &title, const QString &folder);
// A CSV file to write, `proposed` (a full path) proposed; the dialog asks before replacing a file.
QString chooseCsvToSave(QWidget *parent, const QString &title, const QString &proposed);

} // namespace app
