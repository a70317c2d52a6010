#pragma once

#include "app/form_base.h"
#include "calc/tube/model_table.h"
#include "calc/tube/tube_model.h"
#include "present/tube_entries.h"
#include "report/own_tubes_files.h"

#include <memory>
#include <optional>
#include <vector>

class QChartView;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class OwnTubePage;
class TubeEntriesRow;
namespace tube {
class OwnTubeStore;
}

// "Характеристики лампи": the tube's anode curves from its cited model for the chosen connection,
// with the Pa max hyperbola, the load line for Raa, the method's points a, b and Iz with their
// figures and the simulated dynamic path; beside them the method's figures from these points, the
// handbook row's, the model's source and fit, what the curves assume and how far to trust them. The
// page "Потужність і спотворення" drives the push-pull pair through a cycle: both anode currents and
// the output, the harmonics, the drive sweep and a table against the method and the handbook, with
// the anode's dissipation against Pa max. A row of entries over the pages recomputes at once; an
// entry that does not read turns red with a line that names it, and the pages keep the last good
// figures. "Перенести в перше вікно" writes Ua min, Ia max and Ia min into the first window and Iz
// into the transformer window (Ri too, where that field is empty), as typed texts.
//
// The page "Власна лампа" fits a model to the builder's own sheet's points and keeps it among his
// own tubes ($XDG_DATA_HOME/valvorix/my-tubes.csv, read at each opening of the window); the list of
// tubes holds them, marked "(моя)", and draws them like any other.
//
// Built on each press of "Характеристики лампи…" on the first window, shown modally over it,
// destroyed when closed; resizable; Escape closes it like "Закрити". Whatever closes it, the page
// "Власна лампа" leaves its table, form and name with the first window (ownTubeKeeper()), and the
// next opening puts them back, without the fit.
class TFormTubeCurves : public TFormBase {
    Q_OBJECT

public:
    // Opens on the design's tube as the windows hold it (tubeOpening()), with the built-in sets.
    TFormTubeCurves();
    // Opens on `opening`, drawing with `sets` (the parameter sets the choice of tubes is made of)
    // and the builder's own tubes of the own-tubes file.
    TFormTubeCurves(present::TubeOpening opening, std::vector<tube::ModelSet> sets);
    ~TFormTubeCurves() override;

    void FormShow() override;
    // The page "Власна лампа" leaves its work with the first window, for the next opening.
    void FormClose() override;

    // The sets the curves are drawn with, and the choice of tubes they give: the shown tube stays if
    // it is still modelled, and the pages are drawn anew. (A page of a builder's own fitted tubes
    // hands its sets here, with the built-in ones.)
    void setModelSets(std::vector<tube::ModelSet> sets);
    const std::vector<tube::ModelSet> &modelSets() const { return m_sets; }

    TubeEntriesRow *entriesRow() const { return m_entries; }
    QLabel *problemLine() const { return m_problem; }
    QLabel *tubeLine() const { return m_tubeLine; } // the analogue or "no model" line over the pages
    // "Анодні характеристики", "Потужність і спотворення", "Власна лампа".
    QTabWidget *pages() const { return m_pages; }
    OwnTubePage *ownTubePage() const { return m_ownPage; }
    // What the window's opening found wrong in the own-tubes file (its broken lines with their
    // numbers, or why it could not be read); empty when nothing.
    const QString &ownTubesReport() const { return m_ownReport; }
    QChartView *curvesView() const { return m_curvesView; }
    QChartView *cycleView() const { return m_cycleView; }
    QChartView *harmonicsView() const { return m_harmonicsView; }
    QChartView *sweepView() const { return m_sweepView; }
    QLabel *statusLine() const { return m_status; }
    QPushButton *transferButton() const { return m_transfer; }
    QPushButton *closeButton() const { return m_close; }
    // The figures the pages show: the last entries that read.
    const tube::TubeAnalysis &analysis() const { return m_analysis; }
    const present::PublishedPoint &published() const { return m_published; }

    // "Перенести в перше вікно".
    void TransferClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CloseClick();
    void tubeChosen();
    void entriesChanged();
    // Reads the entries and, when they read, draws the pages anew; otherwise names the wrong one.
    void recompute();
    void fillPages();
    void keepInDesign();
    bool triodeSet(const std::string &name) const;
    void setTubeChoice();
    void ownTubesChanged();

    QWidget *curvesContent();
    QWidget *powerContent();
    QWidget *noModelContent(const QString &objectName);

    present::TubeOpening m_opening;
    std::vector<tube::ModelSet> m_baseSets; // as given, without the own tubes
    ProgramOwnTubesFiles m_ownFiles;
    std::unique_ptr<tube::OwnTubeStore> m_store;
    QString m_ownReport;
    std::vector<tube::ModelSet> m_sets;
    char m_separator = ',';
    tube::TubeAnalysis m_analysis;
    present::PublishedPoint m_published;
    bool m_readable = false; // the entries read and the pages show them

    TubeEntriesRow *m_entries = nullptr;
    QLabel *m_problem = nullptr;
    QLabel *m_tubeLine = nullptr;
    QTabWidget *m_pages = nullptr;
    QWidget *m_curvesPage = nullptr;
    QWidget *m_powerPage = nullptr;
    OwnTubePage *m_ownPage = nullptr;
    QChartView *m_curvesView = nullptr;
    QChartView *m_cycleView = nullptr;
    QChartView *m_harmonicsView = nullptr;
    QChartView *m_sweepView = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_transfer = nullptr;
    QPushButton *m_close = nullptr;
};

// "Характеристики лампи…" on the first window: builds the window (the hour-glass on the first window
// and `pressed` meanwhile), shows it modally over the first window and destroys it when it closes.
// Returns true.
bool openTubeCurves(QWidget *pressed);
