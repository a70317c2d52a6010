#include "forms/file_dialogs.h"

#include "forms/dialog_texts.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString kCsvFilter = QStringLiteral("Таблиці CSV (*.csv);;Усі файли (*)");

QString run(QFileDialog &dialog, const FileDialogKind &kind)
{
    dialog.setObjectName(kind.objectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(kind.filter);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Тека:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("&Назва файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файла:"));
    dialog.setLabelText(QFileDialog::Accept, kind.accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Скасувати"));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString askFileToSave(QWidget *parent, const FileDialogKind &kind, const QString &proposed)
{
    const UkrainianDialogTexts texts; // before the dialog builds its widgets
    QFileDialog dialog(parent, kind.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(kind.suffix);
    const QFileInfo start(proposed);
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
    return run(dialog, kind);
}

QString askFileToOpen(QWidget *parent, const FileDialogKind &kind, const QString &folder)
{
    const UkrainianDialogTexts texts;
    QFileDialog dialog(parent, kind.title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog, kind);
}

namespace app {

QString chooseCsvToOpen(QWidget *parent, const QString &title, const QString &folder)
{
    return askFileToOpen(parent, {title, QStringLiteral("OpenDialog"), kCsvFilter, {}, QStringLiteral("Відкрити")},
                         folder);
}

QString chooseCsvToSave(QWidget *parent, const QString &title, const QString &proposed)
{
    return askFileToSave(
        parent, {title, QStringLiteral("SaveDialog"), kCsvFilter, QStringLiteral("csv"), QStringLiteral("Зберегти")},
        proposed);
}

} // namespace app
