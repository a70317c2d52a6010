#pragma once

#include "app/form_base.h"
#include "calc/analysis.h"
#include "calc/tube/model_table.h"
#include "present/analysis_texts.h"
#include "present/analysis_view.h"

class AnalysisOptionsRow;
class SpiceExport;
namespace results {
class SheetSaving;
}
class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;

// "Аналіз трансформатора": the load line, the predicted frequency response and the winding sheet
// of the last calculated transformer, a row of the model's options over them that recomputes the
// pages at once, and the printable sheet. Built on each press of "Аналіз…" on the results window
// from the stage record, shown modally over it and destroyed when closed; Escape closes it like
// "Закрити".
class TFormAnalysis : public TFormBase {
    Q_OBJECT

public:
    // Reads the record (theStageData()) and the tube's name of the first window; the record must
    // hold a done calculation (see openAnalysis()).
    TFormAnalysis();

    void FormShow() override;

    QTabWidget *pages() const { return m_pages; }
    QChartView *loadLineView() const { return m_loadLineView; }
    QChartView *responseView() const { return m_responseView; }
    AnalysisOptionsRow *optionsRow() const { return m_options; }
    QLineEdit *sheetName() const { return m_edit1; }
    QLabel *statusLine() const { return m_label2; }
    QPushButton *saveButton() const { return m_button1; }
    QPushButton *closeButton() const { return m_button2; }
    QPushButton *spiceButton() const { return m_buttonSpice; }
    const analysis::DesignAnalysis &analysis() const { return m_view.design; }
    const present::AnalysisView &view() const { return m_view; }

    // "Зберегти PDF…": asks for the file in a save dialog that starts at the name in the field (the
    // proposed folder is created when missing, else the home folder is offered), then writes it.
    void Button1Click();
    // Enter in the name field: writes the sheet to the name as typed. An existing file is replaced
    // only when Enter is pressed a second time for the same name.
    void Edit1Return();
    // "Експорт SPICE…": the transformer as the pages show it (with the options in use), as a SPICE
    // netlist with its test bench, in a file the save dialog chooses (it asks before replacing one).
    void ButtonSpiceClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Button2Click();
    void recompute();
    void fillPages();

    QWidget *loadLineContent();
    QWidget *responseContent();
    QWidget *windingContent();
    // The winding page's screen taps and loudspeaker taps, when the options give them.
    void addTaps(QVBoxLayout *layout, QWidget *content);
    void buildSaveStrip(QVBoxLayout *layout);

    present::AnalysisView m_view;
    std::vector<tube::ModelSet> m_tubeSets; // the table's and the builder's own: the header's tube is one
    present::SheetHeader m_header;
    char m_separator = ',';
    results::SheetSaving *m_saving = nullptr;
    SpiceExport *m_spice = nullptr;

    AnalysisOptionsRow *m_options = nullptr;
    QLabel *m_optionsProblem = nullptr;
    QTabWidget *m_pages = nullptr;
    QWidget *m_loadLinePage = nullptr;
    QWidget *m_responsePage = nullptr;
    QScrollArea *m_windingPage = nullptr;
    QChartView *m_loadLineView = nullptr;
    QChartView *m_responseView = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
    QPushButton *m_buttonSpice = nullptr;
};

// The results window's "Аналіз…": opens the analysis window modally over the results window when
// the last transformer calculation was done and its figures can be analysed; otherwise it beeps,
// says why (naming the field that stops the analysis, calc/analysis_obstacle.h) and opens nothing.
// Returns whether the window was shown.
bool openAnalysis(QWidget *pressed);

// The message of a refused opening when no transformer calculation was done.
inline constexpr const char *kAnalysisRefused = "Аналіз можливий лише після успішного розрахунку трансформатора.";
