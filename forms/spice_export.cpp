#include "forms/spice_export.h"

#include "app/ui_services.h"
#include "calc/spice/bench_netlist.h"
#include "forms/dialog_texts.h"
#include "forms/sheet_save_dialog.h"
#include "present/spice_texts.h"
#include "report/report_file.h"
#include "report/spice_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString askSpiceFileName(QWidget *parent, const QString &proposed)
{
    const UkrainianDialogTexts texts; // before the dialog builds its widgets
    QFileDialog dialog(parent, qt(present::kSpiceDialogTitle));
    dialog.setObjectName(QString::fromLatin1(kSpiceDialogName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(qt(present::kSpiceFilter));
    dialog.setDefaultSuffix(QStringLiteral("cir"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Тека:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("&Назва файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файла:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Зберегти"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Скасувати"));
    const QFileInfo start(proposed);
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

SpiceExport::SpiceExport(QWidget *window, QLabel *status, std::function<spice::DesignOutcome()> design)
    : QObject(window), m_window(window), m_status(status), m_design(std::move(design))
{
}

void SpiceExport::propose(const QString &proposed)
{
    m_proposed = proposed;
}

void SpiceExport::exportWithDialog()
{
    const spice::DesignOutcome design = m_design();
    if (!design.design) {
        app::beep();
        app::plainMessage(QString::fromStdString(present::spiceNotWrittenMessage(*design.refusal)));
        return;
    }
    const QString chosen = askSpiceFileName(m_window, usableSheetName(m_proposed));
    if (chosen.isEmpty())
        return;
    saveSpiceFile(chosen, spice::benchNetlist(*design.design)); // the dialog asked before replacing
    const QString before = qt(present::kSpiceSavedBefore), after = qt(present::kSpiceSavedAfter);
    const QString path = reportFullPath(chosen);
    const QFontMetrics metrics = m_status->fontMetrics();
    const int room = std::max(80, m_status->width() - metrics.horizontalAdvance(before + after) - 12);
    m_status->setText(before + metrics.elidedText(path, Qt::ElideMiddle, room) + after);
    m_status->setToolTip(path);
}
