#pragma once

#include "calc/core_catalogue.h"

#include <QObject>

class QPushButton;
class TForm2;

// The transformer window's "Підібрати осердя…": reads the core catalogue when the window is built
// (at start-up), and on each press opens the advisor (TFormCoreAdvisor) modally for the stage in the
// record with the window's required cross-section, Iz and efficiency, the core type chosen and the
// builder's own cores file, and writes the chosen core's a, b, y, h into Edit1 ... Edit4. A catalogue that could not be
// read makes the press show why instead.
class CoreAdvisorButton : public QObject {
    Q_OBJECT

public:
    explicit CoreAdvisorButton(TForm2 *form);

    QPushButton *button() const { return m_button; }
    // The catalogue the presses rank; the one built into the program unless a test gives another.
    void setCatalogue(const cores::CatalogueLoad *catalogue) { m_catalogue = catalogue; }

private:
    void Button4Click();

    TForm2 *m_form;
    QPushButton *m_button;
    const cores::CatalogueLoad *m_catalogue;
};
