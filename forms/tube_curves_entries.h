#pragma once

#include "present/tube_entries.h"

#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

// The row of entries over the curves window's pages: the tube, its connection and the screen tap,
// Ea, Ug2, Uc1, Raa, m, the drive and the bias with Rk, each under its caption. Its texts are read
// by the window through present/tube_entries.h; a field the window names as wrong is marked.
class TubeEntriesRow : public QWidget {
    Q_OBJECT

public:
    TubeEntriesRow(const std::vector<std::string> &tubes, QWidget *parent);

    // The choice of tubes, the shown one kept when it is still there; without announcing it. Each
    // is shown with its caption ("6П3С-мій (моя)" for an own tube), its name where none is given.
    void setTubes(const std::vector<std::string> &tubes, const std::vector<std::string> &captions = {});
    // The controls set from entries (the connection offered as the set allows: a triode set only
    // "тріод"), without announcing it; the fields not used are disabled.
    void setEntries(const present::TubeEntries &entries, bool triodeSet);
    present::TubeEntries entries() const;
    // Marks `field` as the one that does not read (none: no field is marked).
    void markField(std::optional<present::TubeField> field);

    QComboBox *tubeBox() const { return m_tube; }
    QComboBox *connectionBox() const { return m_connection; }
    QComboBox *biasBox() const { return m_bias; }
    QLineEdit *field(present::TubeField field) const { return m_fields[static_cast<std::size_t>(field)]; }
    // The first and the last control along Tab.
    QWidget *firstControl() const;
    QWidget *lastControl() const;

signals:
    // The user chose another tube in the list.
    void tubeChosen();
    // The user changed the connection, the bias or a field.
    void changed();

private:
    void enableFields();

    bool m_triodeSet = false;
    bool m_setting = false; // controls being set from entries: nothing is announced
    QComboBox *m_tube = nullptr;
    QComboBox *m_connection = nullptr;
    QComboBox *m_bias = nullptr;
    std::array<QLineEdit *, present::kTubeFieldCount> m_fields{};
};
