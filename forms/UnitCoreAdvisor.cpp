#include "forms/UnitCoreAdvisor.h"

#include "app/fonts.h"
#include "app/handler_guard.h"
#include "app/window_primitives.h"
#include "calc/number_format.h"
#include "forms/placed_controls.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace {

// Geometry of the window, in pixels of its client area.
constexpr QSize kClientSize(560, 400);
constexpr QPoint kHeading(12, 10);
constexpr QPoint kSummary(12, 30);
constexpr QRect kList(12, 52, 536, 280);
constexpr QRect kMessage(12, 338, 330, 56);
constexpr QRect kOkButton(360, 352, 89, 33);
constexpr QRect kCancelButton(459, 352, 89, 33);

constexpr const char *kMsSansSerif = "MS Sans Serif";

const char *const kColumns[] = {"Осердя",     "a, см",     "b, см", "y, см",  "h, см",  "a·b, см.кв.",
                                "Заповнення", "Bpeak, Тл", "n1",    "d1, мм", "Маса, г"};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

// A figure rounded to `decimals` places in the general number format.
QString rounded(double value, int decimals, char separator)
{
    const double scale = std::pow(10.0, decimals);
    return QString::fromStdString(formatGeneral(std::nearbyint(value * scale) / scale, separator));
}

QTableWidgetItem *cell(const QString &text, bool number)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TFormCoreAdvisor::TFormCoreAdvisor() : TFormBase(QStringLiteral("Підбір осердя"), kClientSize, TitleButtons::Close)
{
    setObjectName(QStringLiteral("FormCoreAdvisor"));
    setFont(app::designFont(QString::fromLatin1(kMsSansSerif), 11));

    placedLabel(QStringLiteral("Label1"),
                QStringLiteral("Осердя каталогу, з якими трансформатор розраховується і вміщується, найлегші вгорі:"),
                this, kHeading);
    m_label2 = placedLabel(QStringLiteral("Label2"), QString(), this, kSummary);

    m_list = new QTableWidget(0, kColumnCount, this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setGeometry(kList);
    QStringList headers;
    for (const char *column : kColumns)
        headers << QString::fromUtf8(column);
    m_list->setHorizontalHeaderLabels(headers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTabKeyNavigation(false);
    m_list->setAccessibleName(QStringLiteral("Осердя, що підходять"));

    m_label3 = new QLabel(this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->setGeometry(kMessage);
    m_label3->setWordWrap(true);
    m_label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = m_label3->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    m_label3->setPalette(palette);

    m_button1 = placedButton(QStringLiteral("Button1"), QStringLiteral("Ok"), this, kOkButton);
    m_button2 = placedButton(QStringLiteral("Button2"), QStringLiteral("Скасувати"), this, kCancelButton);
    QWidget::setTabOrder(m_list, m_button1);
    QWidget::setTabOrder(m_button1, m_button2);

    app::connectGuarded(m_button1, &QPushButton::clicked, this, &TFormCoreAdvisor::Button1Click);
    app::connectGuarded(m_button2, &QPushButton::clicked, this, &TFormCoreAdvisor::Button2Click);
    // Enter or a double click on a row chooses it as Ok does.
    app::connectGuarded(m_list, &QTableWidget::itemActivated, this, &TFormCoreAdvisor::Button1Click);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &TFormCoreAdvisor::updateOk);
    updateOk();
}

void TFormCoreAdvisor::offer(const cores::Ranking &ranking, CoreType kind, char separator)
{
    const QString kindText =
        kind == CoreType::ShShaped ? QStringLiteral("Ш подібний") : QStringLiteral("Г, або П подібний");
    m_label2->setText(QStringLiteral("Тип осердя: %1. Перевірено осердь: %2, підходять: %3.")
                          .arg(kindText)
                          .arg(ranking.candidates)
                          .arg(ranking.fits.size()));
    m_label2->adjustSize();
    m_label3->setText(QString::fromStdString(cores::limitsText(ranking)));

    m_list->setRowCount(static_cast<int>(ranking.fits.size()));
    m_edits.clear();
    for (int row = 0; row < m_list->rowCount(); ++row) {
        const cores::FittingCore &fit = ranking.fits[static_cast<std::size_t>(row)];
        std::array<QString, 4> edits;
        for (std::size_t i = 0; i < edits.size(); ++i)
            edits[i] = QString::fromStdString(fit.edits[i]);
        m_edits.push_back(edits);
        const QString texts[kColumnCount] = {QString::fromStdString(fit.core->name),
                                             edits[0],
                                             edits[1],
                                             edits[2],
                                             edits[3],
                                             rounded(fit.area, 2, separator),
                                             rounded(fit.fill, 3, separator),
                                             rounded(fit.bPeak, 3, separator),
                                             QString::number(fit.n1),
                                             QString::fromStdString(formatGeneral(fit.d1, separator)),
                                             fit.core->mass ? rounded(*fit.core->mass, 0, separator)
                                                            : QStringLiteral("—")};
        for (int column = 0; column < kColumnCount; ++column) {
            QTableWidgetItem *item = cell(texts[column], column > 0);
            if (column == 0)
                item->setToolTip(QString::fromStdString(fit.core->source));
            m_list->setItem(row, column, item);
        }
    }
    m_list->resizeColumnsToContents();
    if (m_list->rowCount() > 0)
        m_list->selectRow(0);
    updateOk();
}

// The list has the focus, on the lightest core.
void TFormCoreAdvisor::FormShow()
{
    if (m_list->rowCount() > 0)
        m_list->setFocus();
    else
        m_button2->setFocus();
}

void TFormCoreAdvisor::updateOk()
{
    m_button1->setEnabled(!m_list->selectionModel()->selectedRows().isEmpty());
}

// "Ok": the chosen core goes to the transformer window.
void TFormCoreAdvisor::Button1Click()
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    m_choice = m_edits.at(static_cast<std::size_t>(rows.front().row()));
    app::close(this);
}

// "Скасувати": nothing changes.
void TFormCoreAdvisor::Button2Click()
{
    app::close(this);
}
