#include "forms/analysis_options.h"

#include "calc/analysis.h"
#include "present/format.h"
#include "present/names.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>
#include <variant>

namespace {

using present::WindingOption;

QLineEdit *optionField(const char *name, const QString &text, const QString &placeholder, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(placeholder);
    edit->setMaximumWidth(110);
    return edit;
}

QComboBox *optionBox(const char *name, const QStringList &items, int current, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
}

constexpr int kMostInterfaces = 10;

} // namespace

AnalysisOptionsRow::AnalysisOptionsRow(CoreType kind, const TStageData &record, char separator, QWidget *parent)
    : QWidget(parent), m_separator(separator), m_rn(record.Rn), m_n2(analysis::shownTurns(record.N2))
{
    const double recordRi = record.Ri;
    setObjectName(QStringLiteral("Options"));
    const winding::WindingOptions defaults;
    m_grade = optionBox("GradeBox", {QStringLiteral("1"), QStringLiteral("2")}, defaults.grade - 1, this);
    QStringList steels;
    int steelIndex = 0;
    for (int i = 0; i < static_cast<int>(std::size(winding::kAllSteels)); ++i) {
        steels << QString::fromStdString(present::steelChoice(winding::kAllSteels[i], separator));
        if (winding::kAllSteels[i] == winding::defaultSteel(kind))
            steelIndex = i;
    }
    m_steel = optionBox("SteelBox", steels, steelIndex, this);
    m_bLimit = optionField("BLimitEdit", QString(), QStringLiteral("як у сталі"), this);
    QStringList interfaces{QStringLiteral("автоматично")};
    for (int n = 1; n <= kMostInterfaces; ++n)
        interfaces << QString::number(n);
    m_interfaces = optionBox("InterfacesBox", interfaces, 0, this);
    m_ri = optionField("RiEdit", QString(), QString::fromStdString(present::number(recordRi, 0, separator)), this);
    m_class = optionBox("ClassBox", {QStringLiteral("A"), QStringLiteral("AB")},
                        defaults.ampClass == winding::AmpClass::A ? 0 : 1, this);
    m_temperature =
        optionField("TemperatureEdit", QString::fromStdString(present::number(defaults.temperature, 1, separator)),
                    QString(), this);
    m_mu =
        optionField("MuEdit", QString(), QString::fromStdString(present::number(defaults.muEff, 3, separator)), this);
    m_ul = optionField("UlEdit", QString(), QStringLiteral("немає"), this);
    m_taps = optionField("TapsEdit", QString(), QStringLiteral("немає"), this);
    m_ul->setFixedWidth(80);
    m_taps->setFixedWidth(180);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Each control under the option's own caption, its mnemonic before the letter at `mnemonic`.
    const auto put = [&](int row, int column, WindingOption option, int mnemonic, QWidget *control) {
        QString caption = QString::fromStdString(std::string(present::windingOptionCaption(option)));
        caption.insert(mnemonic, QLatin1Char('&'));
        auto *label = new QLabel(caption + QLatin1Char(':'), this);
        label->setBuddy(control);
        grid->addWidget(label, row, column, Qt::AlignRight);
        grid->addWidget(control, row, column + 1);
    };
    put(0, 0, WindingOption::Grade, 7, m_grade);
    put(0, 2, WindingOption::Steel, 0, m_steel);
    put(0, 4, WindingOption::BLimit, 5, m_bLimit);
    put(0, 6, WindingOption::Interfaces, 0, m_interfaces);
    put(1, 0, WindingOption::Ri, 1, m_ri);
    put(1, 2, WindingOption::AmpClass, 2, m_class);
    put(1, 4, WindingOption::Temperature, 0, m_temperature);
    put(1, 6, WindingOption::Mu, 0, m_mu);
    // The taps under them, in fields of their own widths: the fraction's caption in the captions'
    // column, the taps' beside it.
    {
        QString ulCaption = QString::fromStdString(std::string(present::windingOptionCaption(WindingOption::Ul)));
        auto *ulLabel = new QLabel(QLatin1Char('&') + ulCaption + QLatin1Char(':'), this);
        ulLabel->setBuddy(m_ul);
        grid->addWidget(ulLabel, 2, 0, Qt::AlignRight);
        QString tapsCaption = QString::fromStdString(std::string(present::windingOptionCaption(WindingOption::Taps)));
        auto *tapsLabel = new QLabel(QLatin1Char('&') + tapsCaption + QLatin1Char(':'), this);
        tapsLabel->setBuddy(m_taps);
        auto *taps = new QHBoxLayout;
        taps->setSpacing(6);
        taps->addWidget(m_ul);
        taps->addSpacing(12);
        taps->addWidget(tapsLabel);
        taps->addWidget(m_taps);
        taps->addStretch(1);
        grid->addLayout(taps, 2, 1, 1, 8);
    }
    grid->setColumnStretch(8, 1);
    m_steel->setToolTip(QStringLiteral("Сталь осердя визначає межу індукції; поле «Межа B» задає її напряму"));
    m_interfaces->setToolTip(QStringLiteral("Скільки разів первинна й вторинна чергуються в котушці"));
    m_ri->setToolTip(QStringLiteral("Дійсний внутрішній опір лампи (ультралінійне чи тріодне ввімкнення, зворотний "
                                    "зв'язок); порожнє — з даних лампи"));
    m_mu->setToolTip(QStringLiteral("Відносна проникність сталі для L1; порожнє — як у формулі витків методу"));
    m_ul->setToolTip(QStringLiteral("Відводи екранних сіток: частка витків половини первинної від середньої точки, "
                                    "більше 0 і менше 1 (наприклад, 0") +
                     QLatin1Char(separator) + QStringLiteral("43); порожнє — без відводів"));
    m_taps->setToolTip(QStringLiteral("Опори гучномовців для відводів вторинної, від одного до трьох, серед них Rн "
                                      "проекту: 4; 8; 16 (або через кому, якщо в числах немає десяткової коми); "
                                      "порожнє — без відводів"));

    QWidget *order[] = {m_grade, m_steel, m_bLimit, m_interfaces, m_ri, m_class, m_temperature, m_mu, m_ul, m_taps};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // A steel the user chooses counts before the change is announced (setTexts() sets one silently).
    connect(m_steel, &QComboBox::currentIndexChanged, this, [this] {
        m_steelChosen = true;
        markField(m_bLimit); // a limit may be above one steel's saturation and not another's
    });
    for (QComboBox *box : {m_grade, m_steel, m_interfaces, m_class})
        connect(box, &QComboBox::currentIndexChanged, this, &AnalysisOptionsRow::changed);
    for (QLineEdit *edit : {m_bLimit, m_ri, m_temperature, m_mu, m_ul, m_taps})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { onEdited(edit); });
}

QWidget *AnalysisOptionsRow::firstControl() const
{
    return m_grade;
}

QWidget *AnalysisOptionsRow::lastControl() const
{
    return m_taps;
}

namespace {

// The rule of each of the row's number fields.
WindingOption optionOf(const QLineEdit *edit, const QLineEdit *bLimit, const QLineEdit *ri,
                       const QLineEdit *temperature, const QLineEdit *ul, const QLineEdit *taps)
{
    if (edit == ul)
        return WindingOption::Ul;
    if (edit == taps)
        return WindingOption::Taps;
    if (edit == bLimit)
        return WindingOption::BLimit;
    if (edit == ri)
        return WindingOption::Ri;
    if (edit == temperature)
        return WindingOption::Temperature;
    return WindingOption::Mu;
}

} // namespace

present::WindingOptionTexts AnalysisOptionsRow::optionTexts() const
{
    present::WindingOptionTexts t;
    t.set(WindingOption::Grade, m_grade->currentText().toStdString());
    t.set(WindingOption::Steel,
          std::string(winding::steelKey(winding::kAllSteels[static_cast<std::size_t>(m_steel->currentIndex())])));
    if (m_interfaces->currentIndex() > 0) // the list's numbers, or a design's larger one
        t.set(WindingOption::Interfaces, m_interfaces->currentText().toStdString());
    t.set(WindingOption::AmpClass, std::string(winding::ampClassName(
                                       m_class->currentIndex() == 0 ? winding::AmpClass::A : winding::AmpClass::AB)));
    for (const QLineEdit *edit : {m_bLimit, m_ri, m_temperature, m_mu, m_ul, m_taps}) {
        const QString text = edit->text().trimmed();
        if (!text.isEmpty() || edit == m_temperature) // the temperature has no default to fall back on
            t.set(optionOf(edit, m_bLimit, m_ri, m_temperature, m_ul, m_taps), text.toStdString());
    }
    if (!m_mismatch.empty())
        t.set(WindingOption::Mismatch, m_mismatch);
    return t;
}

QString AnalysisOptionsRow::fieldProblem(const QLineEdit *edit) const
{
    const WindingOption option = optionOf(edit, m_bLimit, m_ri, m_temperature, m_ul, m_taps);
    const present::WindingOptionTexts all = optionTexts(); // held: `text` refers into it
    present::WindingOptionTexts one;
    if (const std::optional<std::string> &text = all[option])
        one.set(option, *text);
    if (option == WindingOption::BLimit) // the limit is read against the steel's saturation
        one.set(WindingOption::Steel, *all[WindingOption::Steel]);
    const auto read = present::parseWindingOptions(one, m_separator);
    if (const auto *problem = std::get_if<present::WindingOptionProblem>(&read))
        return QString::fromStdString(present::windingOptionProblemText(*problem, edit != m_temperature));
    if (const auto problem = tapsProblem(one))
        return QString::fromStdString(present::windingOptionProblemText(*problem, true));
    return {};
}

std::optional<present::WindingOptionProblem>
AnalysisOptionsRow::tapsProblem(const present::WindingOptionTexts &texts) const
{
    return present::tapsDesignProblem(texts, m_rn, m_n2, m_separator);
}

QString AnalysisOptionsRow::problem() const
{
    const auto read = present::parseWindingOptions(optionTexts(), m_separator);
    if (const auto *problem = std::get_if<present::WindingOptionProblem>(&read))
        return QString::fromStdString(
            problem->option == WindingOption::Mismatch
                ? present::designFileOptionProblemText(*problem)
                : present::windingOptionProblemText(*problem, problem->option != WindingOption::Temperature));
    if (const auto problem = tapsProblem(optionTexts()))
        return QString::fromStdString(present::windingOptionProblemText(*problem, true));
    return {};
}

void AnalysisOptionsRow::markField(QLineEdit *edit)
{
    const bool bad = !fieldProblem(edit).isEmpty();
    edit->setStyleSheet(bad ? QStringLiteral("QLineEdit { background: #ffd8d0; }") : QString());
}

void AnalysisOptionsRow::onEdited(QLineEdit *edit)
{
    markField(edit);
    emit changed();
}

void AnalysisOptionsRow::setTexts(const design::AnalysisTexts &texts)
{
    using design::AnalysisOption;
    const QSignalBlocker blockGrade(m_grade), blockSteel(m_steel), blockInterfaces(m_interfaces), blockClass(m_class);
    const auto text = [&texts](AnalysisOption option) { return QString::fromStdString(texts[option]); };
    if (const QString grade = text(AnalysisOption::Grade); !grade.isEmpty() && m_grade->findText(grade) >= 0)
        m_grade->setCurrentIndex(m_grade->findText(grade));
    if (const auto steel = winding::steelFromKey(texts[AnalysisOption::Steel])) {
        const auto *at = std::find(std::begin(winding::kAllSteels), std::end(winding::kAllSteels), *steel);
        m_steel->setCurrentIndex(static_cast<int>(at - std::begin(winding::kAllSteels)));
        m_steelChosen = true;
    }
    if (const QString count = text(AnalysisOption::Interfaces); !count.isEmpty()) {
        if (m_interfaces->findText(count) < 0)
            m_interfaces->addItem(count); // more than the list offers, as a file may hold
        m_interfaces->setCurrentIndex(m_interfaces->findText(count));
    }
    if (const QString ampClass = text(AnalysisOption::AmpClass);
        !ampClass.isEmpty() && m_class->findText(ampClass) >= 0)
        m_class->setCurrentIndex(m_class->findText(ampClass));
    const std::pair<AnalysisOption, QLineEdit *> fields[] = {
        {AnalysisOption::BLimit, m_bLimit}, {AnalysisOption::Ri, m_ri}, {AnalysisOption::Temperature, m_temperature},
        {AnalysisOption::Mu, m_mu},         {AnalysisOption::Ul, m_ul}, {AnalysisOption::Taps, m_taps}};
    for (const auto &[option, edit] : fields)
        if (!texts[option].empty()) {
            edit->setText(text(option));
            markField(edit);
        }
    m_mismatch = texts[AnalysisOption::Mismatch];
}

design::AnalysisTexts AnalysisOptionsRow::texts() const
{
    using design::AnalysisOption;
    design::AnalysisTexts t;
    t[AnalysisOption::Grade] = m_grade->currentText().toStdString();
    if (m_steelChosen)
        t[AnalysisOption::Steel] =
            std::string(winding::steelKey(winding::kAllSteels[static_cast<std::size_t>(m_steel->currentIndex())]));
    t[AnalysisOption::BLimit] = m_bLimit->text().toStdString();
    t[AnalysisOption::Interfaces] = m_interfaces->currentIndex() > 0 ? m_interfaces->currentText().toStdString() : "";
    t[AnalysisOption::Ri] = m_ri->text().toStdString();
    t[AnalysisOption::AmpClass] = m_class->currentText().toStdString();
    t[AnalysisOption::Temperature] = m_temperature->text().toStdString();
    t[AnalysisOption::Mu] = m_mu->text().toStdString();
    t[AnalysisOption::Mismatch] = m_mismatch;
    t[AnalysisOption::Ul] = m_ul->text().toStdString();
    t[AnalysisOption::Taps] = m_taps->text().toStdString();
    return t;
}

bool AnalysisOptionsRow::offerUl(double fraction)
{
    if (!m_ul->text().isEmpty())
        return false;
    m_ul->setText(QString::fromStdString(present::number(fraction, 3, m_separator)));
    markField(m_ul);
    return true;
}

std::optional<winding::WindingOptions> AnalysisOptionsRow::options() const
{
    const present::WindingOptionTexts texts = optionTexts();
    const auto read = present::parseWindingOptions(texts, m_separator);
    if (const auto *options = std::get_if<winding::WindingOptions>(&read); options && !tapsProblem(texts))
        return *options;
    return std::nullopt;
}
