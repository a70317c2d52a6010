#pragma once

#include "calc/spice/spice_design.h"

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

// "Експорт SPICE…" of the analysis window and of the judge's window: the transformer the window
// shows as a SPICE netlist with its test bench (calc/spice/, docs/spice-export.md), in a file the
// save dialog chooses (it asks before it replaces one), saved as every file of the program is
// (report/spice_file.h). When the figures give no netlist it beeps and says why; a file that cannot
// be written goes to the handler's guard (the standard error box).

// The dialog's object name, for tests that look for it.
inline constexpr const char *kSpiceDialogName = "SpiceExportDialog";

// Qt's own save dialog (not the desktop's, so that it speaks Ukrainian everywhere and tests can
// drive it), SPICE netlists only, starting at `proposed`; returns the chosen name with ".cir" added
// when the user typed no extension, or an empty string when the user cancelled.
QString askSpiceFileName(QWidget *parent, const QString &proposed);

class SpiceExport : public QObject {
public:
    // `design` gives the transformer of what the window shows now; `status` is the window's status line.
    SpiceExport(QWidget *window, QLabel *status, std::function<spice::DesignOutcome()> design);

    // The name the dialog starts at (its folder is created when missing, else the home folder is offered).
    void propose(const QString &proposed);

    // The button's press.
    void exportWithDialog();

private:
    QWidget *m_window;
    QLabel *m_status;
    std::function<spice::DesignOutcome()> m_design;
    QString m_proposed;
};
