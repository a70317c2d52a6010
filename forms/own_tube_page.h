#pragma once

#include "calc/tube/fit.h"
#include "calc/tube/own_tube_store.h"
#include "present/own_tube_texts.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

// What the builder has done on the page, as texts: the table's cells as typed, row by row (empty
// rows too), the form chosen and the name typed. The fit is not part of it.
struct OwnTubeWork {
    std::vector<present::PointRow> rows;
    tube::Form form = tube::Form::PentodeAtan;
    std::string name;
};

// The curves window's page "Власна лампа": the points read off the builder's own sheet in a table
// (Ug2, Ug1, Ua, Ia; typed, pasted with Ctrl+V from a spreadsheet's lines, or imported from a CSV
// file), the form to fit, "Підібрати" with the fitted curves drawn over the points and the fit's
// errors, and "Зберегти як мою лампу" with a name, into the builder's own tubes (`store`). A cell
// that does not read, a fit that cannot be done and a name that cannot be taken each get a line
// that says why; the table keeps its points.
class OwnTubePage : public QWidget {
    Q_OBJECT

public:
    OwnTubePage(tube::OwnTubeStore &store, char separator, QWidget *parent);

    QComboBox *formBox() const { return m_form; }
    QTableWidget *pointsTable() const { return m_table; }
    QPushButton *addRowButton() const { return m_addRow; }
    QPushButton *deleteRowsButton() const { return m_deleteRows; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *exportButton() const { return m_export; }
    QPushButton *fitButton() const { return m_fitButton; }
    QLineEdit *nameField() const { return m_name; }
    QPushButton *saveButton() const { return m_save; }
    QLabel *messageLine() const { return m_message; }
    QChartView *fitView() const { return m_view; }
    // The last fit, while the table holds the points it was made of.
    const std::optional<tube::FitResult> &fit() const { return m_fit; }

    // The page's work now, and the page put back to `work`: the table, the form and the name as they
    // were, nothing fitted and the line under the buttons empty.
    OwnTubeWork work() const;
    void restoreWork(const OwnTubeWork &work);

    // How far "Підібрати" goes (the steps of each start); the fit's own defaults unless set.
    void setFitOptions(const tube::FitOptions &options) { m_options = options; }

    // The first and the last control along Tab.
    QWidget *firstControl() const;
    QWidget *lastControl() const;

    // Ctrl+V in the table: the clipboard's lines from the current cell on.
    void pasteRows();
    void FitClick();
    void ImportClick();
    void ExportClick();
    void SaveClick();

signals:
    // An own tube was saved (added or replaced) under `name`: the store's list has changed.
    void ownTubesChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addRowClick();
    void deleteRowsClick();
    void tableEdited();
    bool triodeForm() const;
    std::vector<present::PointRow> rows() const;
    void setRows(const std::vector<present::PointRow> &rows, int firstRow);
    // The line under the buttons: plain, or red for what went wrong.
    void say(const QString &text, bool problem);
    void showResults();

    tube::OwnTubeStore &m_store;
    char m_separator = ',';
    tube::FitOptions m_options;
    std::optional<tube::FitResult> m_fit;
    std::vector<std::size_t> m_fitRows; // the table's row of each fitted point
    std::vector<tube::SheetPoint> m_fitPoints;
    bool m_filling = false; // the table being filled by the page: no edit by the user

    QComboBox *m_form = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_addRow = nullptr;
    QPushButton *m_deleteRows = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_fitButton = nullptr;
    QLabel *m_message = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_save = nullptr;
    QChartView *m_view = nullptr;
    QWidget *m_results = nullptr;
    QVBoxLayout *m_resultsLayout = nullptr;
};
