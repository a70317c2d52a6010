#include "forms/design_file_dialog.h"

#include "forms/file_dialogs.h"

namespace {

const QString kFilter = QStringLiteral("Проекти Valvorix (*.json);;Усі файли (*)");

} // namespace

QString askDesignFileToSave(QWidget *parent, const QString &proposed)
{
    return askFileToSave(parent,
                         {QStringLiteral("Зберегти проект"), QString::fromLatin1(kDesignSaveDialogName), kFilter,
                          QStringLiteral("json"), QStringLiteral("&Зберегти")},
                         proposed);
}

QString askDesignFileToOpen(QWidget *parent, const QString &folder)
{
    return askFileToOpen(parent,
                         {QStringLiteral("Відкрити проект"),
                          QString::fromLatin1(kDesignOpenDialogName),
                          kFilter,
                          {},
                          QStringLiteral("&Відкрити")},
                         folder);
}
