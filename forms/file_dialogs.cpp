#include "forms/file_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace app {

namespace {

const QString kCsvFilter = QStringLiteral("Таблиці CSV (*.csv);;Усі файли (*)");

// Qt's own Ukrainian texts (the folder list's columns, the context menu, the questions) for the
// time a dialog is open; without the translation installed only the captions set below are ours.
class QtTranslation {
public:
    QtTranslation()
    {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_uk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(translator.get()))
            m_translator = std::move(translator);
    }
    ~QtTranslation()
    {
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator.get());
    }
    QtTranslation(const QtTranslation &) = delete;
    QtTranslation &operator=(const QtTranslation &) = delete;

private:
    std::unique_ptr<QTranslator> m_translator;
};

QString run(QFileDialog &dialog, const QString &accept)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(kCsvFilter);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Ім'я файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файлів:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Скасувати"));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString chooseCsvToOpen(QWidget *parent, const QString &title, const QString &folder)
{
    const QtTranslation translation;
    QFileDialog dialog(parent, title, folder);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog, QStringLiteral("Відкрити"));
}

QString chooseCsvToSave(QWidget *parent, const QString &title, const QString &proposed)
{
    const QtTranslation translation;
    QFileDialog dialog(parent, title, proposed);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(proposed);
    return run(dialog, QStringLiteral("Зберегти"));
}

} // namespace app
