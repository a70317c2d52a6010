#pragma once

#include "app/form_base.h"
#include "calc/own_cores.h"

#include <optional>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// "Моє осердя": adds a core to the builder's own list or changes one: designation, kind, a, b, y,
// h in cm, steel, mass and a note. Ok takes the core when every field is right, and otherwise names
// the wrong field and puts the cursor in it. Built by the core advisor for each press and shown
// modally.
class TFormOwnCore : public TFormBase {
    Q_OBJECT

public:
    // `others` are the rest of the list (the designation must differ from theirs); `core` the one to
    // change, or nullopt for a new one.
    TFormOwnCore(std::vector<cores::CatalogueCore> others, const std::optional<cores::CatalogueCore> &core,
                 char decimalSeparator);
    void FormShow() override;

    // The core taken with Ok; nullopt when the window was closed otherwise.
    const std::optional<cores::CatalogueCore> &result() const { return m_result; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Button1Click();
    void Button2Click();

    std::vector<cores::CatalogueCore> m_others;
    QLineEdit *m_designation = nullptr;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_dimensions[4] = {};
    QComboBox *m_steel = nullptr;
    QLineEdit *m_mass = nullptr;
    QLineEdit *m_note = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_ok = nullptr;
    std::optional<cores::CatalogueCore> m_result;
};
