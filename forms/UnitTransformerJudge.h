#pragma once

#include "app/form_base.h"
#include "calc/judge/judge.h"
#include "present/judge_fields.h"
#include "present/winding_options.h"

#include <array>
#include <optional>

class QChartView;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
namespace results {
class SheetSaving;
}
class SpiceExport;

// "Оцінка готового трансформатора": a transformer the builder already has, entered by its core,
// its turns and wires as wound (and what an LCR meter measured), judged against the stage: the
// load on each tap, L1, Ls and C, the response, the power at the lowest frequency, the copper
// loss, the build, one verdict per requirement, and a PDF sheet. Built by the hub on each press
// (createTransformerJudge()), shown modally in the hub's place and destroyed when closed; Escape
// closes it like "Закрити".
class TFormTransformerJudge : public TFormBase {
    Q_OBJECT

public:
    TFormTransformerJudge();
    void FormShow() override;
    void FormClose() override;

    QLineEdit *field(judge::Field field) const { return m_fields[static_cast<std::size_t>(field)]; }
    QComboBox *kindBox() const { return m_kind; }
    QComboBox *steelBox() const { return m_steel; }
    QLineEdit *bLimitField() const { return m_bLimit; }
    QComboBox *classBox() const { return m_class; }
    QComboBox *interfacesBox() const { return m_interfaces; }
    QPushButton *fromFirstWindowButton() const { return m_fromFirst; }
    QPushButton *judgeButton() const { return m_judge; }
    QLabel *messageLine() const { return m_message; }
    QTabWidget *pages() const { return m_pages; } // "Дані", "Оцінка", "АЧХ"
    QChartView *responseView() const { return m_responseView; }
    QLineEdit *sheetName() const { return m_sheetName; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *spiceButton() const { return m_spiceButton; }
    const std::optional<judge::Judgement> &judgement() const { return m_judgement; }

    // "Взяти з першого вікна": the first window's current stage texts into the stage fields.
    void FromFirstWindowClick();
    // "Оцінити": reads the entries; a refused one beeps, is named in the message line and takes
    // the focus; otherwise the results pages show the judgement.
    void JudgeClick();
    // "Зберегти PDF…": the save dialog chooses the file (it asks before replacing one).
    void SaveClick();
    // Enter in the sheet's name field: writes it there; an existing file is replaced only on a
    // second Enter for the same name.
    void SheetNameReturn();
    // "Експорт SPICE…": the judged transformer with what was measured on it, as a SPICE netlist
    // with its test bench, in a file the save dialog chooses (it asks before replacing one).
    void SpiceClick();

protected:
    // Escape closes the window, as "Закрити" does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildInputs();
    void buildResults();
    void buildStrip();
    void setTabOrder();
    void showJudgement();
    // The entries and the options shown here from the design (as last left here, or opened), and back.
    void takeFromDesign();
    void keepInDesign() const;
    // The steel, the class and the flux limit for the option rules.
    present::WindingOptionTexts optionTexts() const;
    // The entries as the sheet lists them, under the window's group titles.
    std::vector<present::InputGroup> sheetInputs() const;

    std::array<QLineEdit *, judge::kFieldCount> m_fields{};
    QComboBox *m_kind = nullptr;
    QComboBox *m_steel = nullptr;
    QLineEdit *m_bLimit = nullptr;
    QComboBox *m_class = nullptr;
    QComboBox *m_interfaces = nullptr;
    QPushButton *m_fromFirst = nullptr;
    QPushButton *m_judge = nullptr;
    QLabel *m_message = nullptr;
    QTabWidget *m_pages = nullptr;
    QWidget *m_inputsPage = nullptr;
    QWidget *m_resultsPage = nullptr;
    QVBoxLayout *m_resultsLayout = nullptr;
    QChartView *m_responseView = nullptr;
    QLineEdit *m_sheetName = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_close = nullptr;
    char m_separator = ',';
    std::optional<judge::Judgement> m_judgement;
    results::SheetSaving *m_saving = nullptr;
    QPushButton *m_spiceButton = nullptr;
    SpiceExport *m_spice = nullptr;
    std::optional<judge::Entry> m_judgedEntry; // what was judged, and with which options, for the export
    winding::WindingOptions m_judgedOptions;
    std::vector<present::InputGroup> m_judgedInputs; // the entries as they were when judged, for the sheet
};

// Opens the window for the hub's button `pressed` (may be null): built anew like the theory window,
// shown modally in the hub's place, destroyed when closed. Returns true.
bool openTransformerJudge(QWidget *pressed);
