#pragma once

#include "calc/stage_data.h"
#include "calc/transformer.h"
#include "calc/winding/options.h"
#include "design/design_file.h"
#include "present/winding_options.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <string>

class QComboBox;
class QLineEdit;

// The row of options over the analysis pages: enamel grade, steel or its flux limit, interfaces
// (automatic or a number), the tube's Ri, class A or AB, the winding temperature and μ_eff; under
// them the ultralinear screen tap fraction and the secondary's loudspeaker taps. The
// controls' texts go through the model's option rules (present/winding_options.h), as
// valvorix-calc's options do. Every change that reads as a valid value announces itself at once; a
// field that does not read is marked and named by problem() until it does.
class AnalysisOptionsRow : public QWidget {
    Q_OBJECT

public:
    // `record` is the done calculation: its Ri is shown as the field's default, its Rn and n2 are
    // what the loudspeaker taps must suit.
    AnalysisOptionsRow(CoreType kind, const TStageData &record, char separator, QWidget *parent);

    // The options as the controls set them; nullopt while a field does not read.
    std::optional<winding::WindingOptions> options() const;
    // What is wrong with the first field that does not read ("" when all do); for the mismatch, which
    // only a design file sets, what is wrong with the file's text.
    QString problem() const;

    // The controls set from a design's texts, without announcing it: an empty text leaves the
    // control at its default; a field's text is put in as it is (and marked when it does not read).
    // The mismatch of the arms, which the row does not show, is kept and read with the others.
    void setTexts(const design::AnalysisTexts &texts);
    // The controls' state as a design keeps it: the steel "" until one is chosen (the core kind's),
    // interfaces "" for "автоматично"; the mismatch as the design gave it.
    design::AnalysisTexts texts() const;
    // The screen tap fraction of the handbook's ultralinear point put in, without announcing it,
    // when the field is empty; returns whether it was.
    bool offerUl(double fraction);

    QComboBox *gradeBox() const { return m_grade; }
    QComboBox *steelBox() const { return m_steel; }
    QLineEdit *bLimitEdit() const { return m_bLimit; }
    QComboBox *interfacesBox() const { return m_interfaces; }
    QLineEdit *riEdit() const { return m_ri; }
    QComboBox *classBox() const { return m_class; }
    QLineEdit *temperatureEdit() const { return m_temperature; }
    QLineEdit *muEdit() const { return m_mu; }
    QLineEdit *ulEdit() const { return m_ul; }
    QLineEdit *tapsEdit() const { return m_taps; }
    // The first and the last control along Tab.
    QWidget *firstControl() const;
    QWidget *lastControl() const;

signals:
    // A control changed and every field reads (options() has a value), or a field stopped reading.
    void changed();

private:
    void onEdited(QLineEdit *edit);
    // The controls' texts for the option rules: an empty field of B, Ri or μ_eff is not given, nor
    // an empty mismatch of the arms.
    present::WindingOptionTexts optionTexts() const;
    // What is wrong with the text of one field ("" when it reads).
    QString fieldProblem(const QLineEdit *edit) const;
    // The problem of taps that read but do not suit the calculated design.
    std::optional<present::WindingOptionProblem> tapsProblem(const present::WindingOptionTexts &texts) const;

    void markField(QLineEdit *edit);

    char m_separator;
    double m_rn;                // Ω, the design's load
    long long m_n2;             // the design's secondary turns
    bool m_steelChosen = false; // a steel was chosen, by the user or by an opened design
    std::string m_mismatch;     // the design's mismatch of the arms, which the row does not show
    QComboBox *m_grade = nullptr;
    QComboBox *m_steel = nullptr;
    QLineEdit *m_bLimit = nullptr;
    QComboBox *m_interfaces = nullptr;
    QLineEdit *m_ri = nullptr;
    QComboBox *m_class = nullptr;
    QLineEdit *m_temperature = nullptr;
    QLineEdit *m_mu = nullptr;
    QLineEdit *m_ul = nullptr;
    QLineEdit *m_taps = nullptr;
};
