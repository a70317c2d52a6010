#pragma once

#include "app/form_base.h"
#include "calc/analysis.h"
#include "plots/analysis_sheet.h"

class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Аналіз трансформатора": the load line, the frequency response and the winding sheet of the
// last calculated transformer, and its printable sheet. Built on each press of "Аналіз…" on the
// results window from the stage record, shown modally over it and destroyed when closed.
class TFormAnalysis : public TFormBase {
    Q_OBJECT

public:
    // Reads the record (theStageData()), the first window's and the transformer window's fields;
    // the record must hold a done calculation (see openAnalysis()).
    TFormAnalysis();

    void FormShow() override;

    QTabWidget *pages() const { return m_pages; }
    QChartView *loadLineView() const { return m_loadLineView; }
    QChartView *responseView() const { return m_responseView; }
    QLineEdit *sheetName() const { return m_edit1; }
    QLabel *statusLine() const { return m_label2; }
    QPushButton *saveButton() const { return m_button1; }
    QPushButton *closeButton() const { return m_button2; }
    const analysis::DesignAnalysis &analysis() const { return m_analysis; }

    // "Зберегти PDF…": writes the sheet to the name in the field. An existing file is replaced only
    // when the button is pressed a second time for the same name.
    void Button1Click();

private:
    void Button2Click();

    QWidget *buildLoadLinePage();
    QWidget *buildResponsePage();
    QWidget *buildWindingPage();
    void buildSaveStrip();

    analysis::DesignAnalysis m_analysis;
    QList<plots::SheetInput> m_inputs;
    char m_separator = ',';
    QString m_confirmReplace; // the existing file the next press replaces

    QTabWidget *m_pages = nullptr;
    QChartView *m_loadLineView = nullptr;
    QChartView *m_responseView = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
};

// The results window's "Аналіз…": opens the analysis window modally over the results window when
// the last transformer calculation was done and its figures can be analysed; otherwise it beeps,
// says why (naming the field that stops the analysis, calc/analysis_obstacle.h) and opens nothing.
// Returns whether the window was shown.
bool openAnalysis(QWidget *pressed);

// The message of a refused opening when no transformer calculation was done.
inline constexpr const char *kAnalysisRefused = "Аналіз можливий лише після успішного розрахунку трансформатора.";
