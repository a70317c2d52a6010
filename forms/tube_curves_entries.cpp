#include "forms/tube_curves_entries.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

using present::TubeConnection;
using present::TubeField;

QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The controls left to right: the tube and its connection, then the fields in this order with the
// bias before Rk.
constexpr TubeField kFieldOrder[] = {TubeField::Tap, TubeField::Ea, TubeField::Ug2,   TubeField::Uc1,
                                     TubeField::Raa, TubeField::M,  TubeField::Drive, TubeField::Rk};

const char *fieldName(TubeField field)
{
    switch (field) {
    case TubeField::Ea:
        return "EditEa";
    case TubeField::Ug2:
        return "EditUg2";
    case TubeField::Uc1:
        return "EditUc1";
    case TubeField::Raa:
        return "EditRaa";
    case TubeField::M:
        return "EditM";
    case TubeField::Tap:
        return "EditTap";
    case TubeField::Drive:
        return "EditDrive";
    case TubeField::Rk:
        break;
    }
    return "EditRk";
}

} // namespace

TubeEntriesRow::TubeEntriesRow(const std::vector<std::string> &tubes, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TubeEntries"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    int column = 0;
    const auto add = [&](const QString &caption, QWidget *control) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(control);
        grid->addWidget(label, 0, column);
        grid->addWidget(control, 1, column);
        ++column;
    };

    m_tube = new QComboBox(this);
    m_tube->setObjectName(QStringLiteral("ComboTube"));
    m_tube->setMinimumContentsLength(7);
    add(QStringLiteral("&Лампа"), m_tube);
    m_connection = new QComboBox(this);
    m_connection->setObjectName(QStringLiteral("ComboConnection"));
    m_connection->setMinimumContentsLength(12);
    add(QStringLiteral("&Включення"), m_connection);
    m_bias = new QComboBox(this);
    m_bias->setObjectName(QStringLiteral("ComboBias"));
    for (bool cathode : {false, true})
        m_bias->addItem(q(present::tubeBiasCaption(cathode)), cathode);

    for (TubeField field : kFieldOrder) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(fieldName(field)));
        edit->setMinimumWidth(56);
        edit->setMaximumWidth(90);
        m_fields[static_cast<std::size_t>(field)] = edit;
        if (field == TubeField::Rk)
            add(QStringLiteral("&Зміщення"), m_bias);
        add(q(present::tubeFieldCaption(field)), edit);
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (!m_setting)
                emit changed();
        });
    }
    grid->setColumnStretch(column, 1);

    setTubes(tubes);
    connect(m_tube, &QComboBox::activated, this, [this] { emit tubeChosen(); });
    const auto announce = [this] {
        if (m_setting)
            return;
        enableFields();
        emit changed();
    };
    connect(m_connection, &QComboBox::currentIndexChanged, this, announce);
    connect(m_bias, &QComboBox::currentIndexChanged, this, announce);

    QWidget *previous = m_tube;
    const auto chain = [&previous](QWidget *next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    chain(m_connection);
    for (TubeField field : kFieldOrder) {
        if (field == TubeField::Rk)
            chain(m_bias);
        chain(this->field(field));
    }
}

void TubeEntriesRow::setTubes(const std::vector<std::string> &tubes, const std::vector<std::string> &captions)
{
    const bool setting = m_setting;
    m_setting = true;
    const QString shown = QString::fromStdString(entries().tube);
    m_tube->clear();
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        const QString name = QString::fromStdString(tubes[i]);
        m_tube->addItem(i < captions.size() ? QString::fromStdString(captions[i]) : name, name);
    }
    const int index = m_tube->findData(shown);
    if (index >= 0)
        m_tube->setCurrentIndex(index);
    m_setting = setting;
}

void TubeEntriesRow::setEntries(const present::TubeEntries &e, bool triodeSet)
{
    m_setting = true;
    m_triodeSet = triodeSet;
    const QString tube = QString::fromStdString(e.tube);
    int index = m_tube->findData(tube);
    if (index < 0) {
        m_tube->insertItem(0, tube, tube);
        index = 0;
    }
    m_tube->setCurrentIndex(index);
    m_connection->clear();
    for (TubeConnection c : present::kAllTubeConnections)
        if (!triodeSet || c == TubeConnection::Triode)
            m_connection->addItem(q(present::tubeConnectionCaption(c, triodeSet)), static_cast<int>(c));
    m_connection->setCurrentIndex(std::max(0, m_connection->findData(static_cast<int>(e.connection))));
    m_bias->setCurrentIndex(e.cathodeBias ? 1 : 0);
    for (TubeField field : present::kAllTubeFields)
        this->field(field)->setText(QString::fromStdString(e[field]));
    enableFields();
    m_setting = false;
}

present::TubeEntries TubeEntriesRow::entries() const
{
    present::TubeEntries e;
    // The item's name (its text may carry a mark); a tube not in the list is shown by its name.
    const QVariant name = m_tube->currentData();
    e.tube = (name.isValid() ? name.toString() : m_tube->currentText()).toStdString();
    e.connection = static_cast<TubeConnection>(m_connection->currentData().toInt());
    e.cathodeBias = m_bias->currentData().toBool();
    for (TubeField field : present::kAllTubeFields)
        e[field] = this->field(field)->text().toStdString();
    return e;
}

void TubeEntriesRow::enableFields()
{
    const present::TubeEntries e = entries();
    for (TubeField field : present::kAllTubeFields)
        this->field(field)->setEnabled(present::tubeFieldUsed(e, field, m_triodeSet));
}

void TubeEntriesRow::markField(std::optional<TubeField> marked)
{
    for (TubeField field : present::kAllTubeFields)
        this->field(field)->setStyleSheet(marked == field ? QStringLiteral("QLineEdit { background: #ffd8d0; }")
                                                          : QString());
}

QWidget *TubeEntriesRow::firstControl() const
{
    return m_tube;
}

QWidget *TubeEntriesRow::lastControl() const
{
    return field(TubeField::Rk);
}
