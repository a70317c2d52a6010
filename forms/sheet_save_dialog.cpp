#include "forms/sheet_save_dialog.h"

#include "forms/file_dialogs.h"

#include <QDir>
#include <QFileInfo>

QString usableSheetName(const QString &proposed)
{
    const QFileInfo info(proposed);
    if (QDir().mkpath(info.absolutePath()))
        return proposed;
    return QDir::home().filePath(info.fileName());
}

QString askSheetFileName(QWidget *parent, const QString &proposed)
{
    return askFileToSave(parent,
                         {QStringLiteral("Зберегти аркуш аналізу"), QString::fromLatin1(kSheetSaveDialogName),
                          QStringLiteral("Аркуш PDF (*.pdf)"), QStringLiteral("pdf"), QStringLiteral("&Зберегти")},
                         proposed);
}
