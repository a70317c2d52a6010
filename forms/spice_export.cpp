#include "forms/spice_export.h"

#include "app/ui_services.h"
#include "calc/spice/bench_netlist.h"
#include "forms/file_dialogs.h"
#include "forms/sheet_save_dialog.h"
#include "present/spice_texts.h"
#include "report/report_file.h"
#include "report/spice_file.h"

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
    return askFileToSave(parent,
                         {qt(present::kSpiceDialogTitle), QString::fromLatin1(kSpiceDialogName),
                          qt(present::kSpiceFilter), QStringLiteral("cir"), QStringLiteral("&Зберегти")},
                         proposed);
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
