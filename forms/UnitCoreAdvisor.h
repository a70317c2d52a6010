#pragma once

#include "app/form_base.h"
#include "calc/core_advisor.h"

#include <QString>

#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

// Core advisor: the catalogue cores that fit the stage, lightest first; Ok hands the chosen core's
// a, b, y, h to the transformer window. Built on each press of "Підібрати осердя…" and shown modally.
class TFormCoreAdvisor : public TFormBase {
    Q_OBJECT

public:
    TFormCoreAdvisor();
    void FormShow() override;

    // Fills the list with the cores that fit, or says that none does and what limits the choice.
    void offer(const cores::Ranking &ranking, CoreType kind, char decimalSeparator);

    // The texts of a, b, y, h of the core chosen with Ok; nullopt when the window was closed otherwise.
    const std::optional<std::array<QString, 4>> &choice() const { return m_choice; }

private:
    void Button1Click();
    void Button2Click();
    void updateOk();

    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QTableWidget *m_list = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
    std::vector<std::array<QString, 4>> m_edits; // per row of the list
    std::optional<std::array<QString, 4>> m_choice;
};
