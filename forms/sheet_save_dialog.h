#pragma once

#include <QString>

class QWidget;

// The file dialog of "Зберегти PDF…" in the analysis window: Qt's own save dialog (not the
// desktop's, so that it speaks Ukrainian everywhere and tests can drive it), its texts in Ukrainian,
// PDF files only. It asks before it replaces an existing file.

// The dialog's object name, for tests that look for it.
inline constexpr const char *kSheetSaveDialogName = "SheetSaveDialog";

// Shows the dialog modally over `parent`, starting at `proposed` (its folder and its name); returns
// the chosen file name with ".pdf" added when the user typed no extension, or an empty string when
// the user cancelled.
QString askSheetFileName(QWidget *parent, const QString &proposed);

// The folder to start saving in: the folder of `proposed` when it exists or can be created (the
// proposed "Documents" folder of a fresh account does not exist yet), otherwise the home folder.
// Returns `proposed` itself, or the same name in the home folder.
QString usableSheetName(const QString &proposed);
