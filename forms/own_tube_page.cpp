#include "forms/own_tube_page.h"

#include "app/handler_guard.h"
#include "app/hour_glass.h"
#include "app/ui_services.h"
#include "files/safe_save.h"
#include "files/user_file.h"
#include "forms/file_dialogs.h"
#include "forms/result_widgets.h"
#include "plots/tube_charts.h"

#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

using present::PointColumn;
using present::PointRow;

constexpr int kStartRows = 12;

QString q(const std::string &text)
{
    return results::qt(text);
}

std::string systemName(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QPushButton *button(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

// The table of points, which can take a cell being typed as it stands.
class PointsTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    // The cell being typed (a shortcut or a button leaves its editor open) takes its text.
    void commitOpenEditor()
    {
        if (state() != QAbstractItemView::EditingState)
            return;
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

} // namespace

OwnTubePage::OwnTubePage(tube::OwnTubeStore &store, char separator, QWidget *parent)
    : QWidget(parent), m_store(store), m_separator(separator)
{
    setObjectName(QStringLiteral("OwnTubePage"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *left = new QWidget(this);
    left->setFixedWidth(400);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    auto *formRow = new QHBoxLayout;
    m_form = new QComboBox(left);
    m_form->setObjectName(QStringLiteral("ComboFitForm"));
    for (const present::FitFormChoice &choice : present::fitFormChoices())
        m_form->addItem(q(choice.caption), static_cast<int>(choice.form));
    m_form->setCurrentIndex(1); // the pentode: the output tubes the program is for
    auto *formLabel = new QLabel(QStringLiteral("&Форма моделі:"), left);
    formLabel->setBuddy(m_form);
    formRow->addWidget(formLabel);
    formRow->addWidget(m_form, 1);
    column->addLayout(formRow);

    auto *tableLabel = new QLabel(QStringLiteral("&Точки з анодних характеристик паспорта:"), left);
    column->addWidget(tableLabel);
    m_table = new PointsTable(kStartRows, static_cast<int>(present::kPointColumnCount), left);
    m_table->setObjectName(QStringLiteral("TablePoints"));
    tableLabel->setBuddy(m_table);
    QStringList titles;
    for (PointColumn c : {PointColumn::Ug2, PointColumn::Ug1, PointColumn::Ua, PointColumn::Ia})
        titles << q(std::string(present::pointColumnCaption(c)));
    m_table->setHorizontalHeaderLabels(titles);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setDefaultSectionSize(22);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->installEventFilter(this);
    column->addWidget(m_table, 1);
    column->addWidget(results::wrappedLabel(
        QStringLiteral("PointsHint"),
        QStringLiteral("Ctrl+V вставляє рядки з електронної таблиці (стовпці через табуляцію або «;»). Для тріода "
                       "стовпець Ug2 не потрібен."),
        left));

    auto *tableButtons = new QGridLayout;
    m_addRow = button(QStringLiteral("ButtonAddRow"), QStringLiteral("Додати рядок"), left);
    m_deleteRows = button(QStringLiteral("ButtonDeleteRows"), QStringLiteral("Видалити рядки"), left);
    m_import = button(QStringLiteral("ButtonImportPoints"), QStringLiteral("Імпорт CSV…"), left);
    m_export = button(QStringLiteral("ButtonExportPoints"), QStringLiteral("Експорт CSV…"), left);
    tableButtons->addWidget(m_addRow, 0, 0);
    tableButtons->addWidget(m_deleteRows, 0, 1);
    tableButtons->addWidget(m_import, 1, 0);
    tableButtons->addWidget(m_export, 1, 1);
    column->addLayout(tableButtons);
    m_fitButton = button(QStringLiteral("ButtonFit"), QStringLiteral("&Підібрати"), left);
    m_fitButton->setMinimumHeight(30);
    column->addWidget(m_fitButton);
    m_message = results::wrappedLabel(QStringLiteral("FitMessage"), QString(), left);
    column->addWidget(m_message);
    auto *saveRow = new QHBoxLayout;
    m_name = new QLineEdit(left);
    m_name->setObjectName(QStringLiteral("EditOwnName"));
    m_name->setMaxLength(static_cast<int>(tube::kLongestOwnTubeName));
    auto *nameLabel = new QLabel(QStringLiteral("&Назва:"), left);
    nameLabel->setBuddy(m_name);
    m_save = button(QStringLiteral("ButtonSaveOwn"), QStringLiteral("Зберегти як мою лампу"), left);
    m_save->setEnabled(false);
    saveRow->addWidget(nameLabel);
    saveRow->addWidget(m_name, 1);
    saveRow->addWidget(m_save);
    column->addLayout(saveRow);
    layout->addWidget(left);

    auto *right = new QWidget(this);
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    m_view = results::chartView(plots::tubeCurvesChart(present::ownTubeFitPlot({}, nullptr, m_separator), m_separator),
                                QStringLiteral("ChartFit"), right);
    rightColumn->addWidget(m_view, 3);
    auto *scroll = new QScrollArea(right);
    scroll->setObjectName(QStringLiteral("FitFigures"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // figures to read, not to act on: Tab goes on to the window's buttons
    m_results = new QWidget;
    m_resultsLayout = new QVBoxLayout(m_results);
    m_resultsLayout->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_results);
    rightColumn->addWidget(scroll, 2);
    layout->addWidget(right, 1);

    QWidget::setTabOrder(m_form, m_table);
    QWidget::setTabOrder(m_table, m_addRow);
    QWidget::setTabOrder(m_addRow, m_deleteRows);
    QWidget::setTabOrder(m_deleteRows, m_import);
    QWidget::setTabOrder(m_import, m_export);
    QWidget::setTabOrder(m_export, m_fitButton);
    QWidget::setTabOrder(m_fitButton, m_name);
    QWidget::setTabOrder(m_name, m_save);

    showResults();

    app::connectGuarded(m_addRow, &QPushButton::clicked, this, &OwnTubePage::addRowClick);
    app::connectGuarded(m_deleteRows, &QPushButton::clicked, this, &OwnTubePage::deleteRowsClick);
    app::connectGuarded(m_import, &QPushButton::clicked, this, &OwnTubePage::ImportClick);
    app::connectGuarded(m_export, &QPushButton::clicked, this, &OwnTubePage::ExportClick);
    app::connectGuarded(m_fitButton, &QPushButton::clicked, this, &OwnTubePage::FitClick);
    app::connectGuarded(m_save, &QPushButton::clicked, this, &OwnTubePage::SaveClick);
    app::connectGuarded(m_name, &QLineEdit::returnPressed, this, &OwnTubePage::SaveClick);
    connect(m_table, &QTableWidget::itemChanged, this, [this] { app::guarded([this] { tableEdited(); }); });
    connect(m_form, &QComboBox::currentIndexChanged, this, [this] { app::guarded([this] { tableEdited(); }); });
}

QWidget *OwnTubePage::firstControl() const
{
    return m_form;
}

QWidget *OwnTubePage::lastControl() const
{
    return m_save;
}

bool OwnTubePage::triodeForm() const
{
    return tube::isTriodeForm(static_cast<tube::Form>(m_form->currentData().toInt()));
}

std::vector<PointRow> OwnTubePage::rows() const
{
    static_cast<PointsTable *>(m_table)->commitOpenEditor();
    std::vector<PointRow> list(static_cast<std::size_t>(m_table->rowCount()));
    for (int r = 0; r < m_table->rowCount(); ++r)
        for (int c = 0; c < m_table->columnCount(); ++c)
            if (const QTableWidgetItem *item = m_table->item(r, c))
                list[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = item->text().toStdString();
    return list;
}

void OwnTubePage::setRows(const std::vector<PointRow> &list, int firstRow)
{
    m_filling = true;
    const int needed = firstRow + static_cast<int>(list.size());
    if (m_table->rowCount() < needed)
        m_table->setRowCount(needed);
    for (std::size_t r = 0; r < list.size(); ++r)
        for (std::size_t c = 0; c < present::kPointColumnCount; ++c)
            m_table->setItem(firstRow + static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(q(list[r][c])));
    m_filling = false;
    tableEdited();
}

OwnTubeWork OwnTubePage::work() const
{
    return {rows(), static_cast<tube::Form>(m_form->currentData().toInt()), m_name->text().toStdString()};
}

void OwnTubePage::restoreWork(const OwnTubeWork &work)
{
    m_form->setCurrentIndex(std::max(0, m_form->findData(static_cast<int>(work.form))));
    m_table->setRowCount(0);
    setRows(work.rows, 0);
    if (m_table->rowCount() == 0)
        m_table->setRowCount(1);
    m_name->setText(q(work.name));
    m_fit.reset();
    m_save->setEnabled(false);
    say(QString(), false);
    showResults();
}

void OwnTubePage::say(const QString &text, bool problem)
{
    m_message->setText(text);
    m_message->setStyleSheet(problem ? QStringLiteral("color: #b01010") : QString());
    m_message->setProperty("problem", problem);
}

// Any change of the points or of the form: the fit no longer stands for the table.
void OwnTubePage::tableEdited()
{
    if (m_filling || !m_fit)
        return;
    m_fit.reset();
    m_save->setEnabled(false);
    say(q(present::pointsChangedText()), false);
}

void OwnTubePage::addRowClick()
{
    const int row = m_table->currentRow() >= 0 ? m_table->currentRow() + 1 : m_table->rowCount();
    m_table->insertRow(row);
    m_table->setCurrentCell(row, 0);
    m_table->setFocus();
}

void OwnTubePage::deleteRowsClick()
{
    std::set<int> chosen;
    for (const QModelIndex &index : m_table->selectionModel()->selectedIndexes())
        chosen.insert(index.row());
    if (chosen.empty() && m_table->currentRow() >= 0)
        chosen.insert(m_table->currentRow());
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        m_table->removeRow(*it);
    if (m_table->rowCount() == 0)
        m_table->setRowCount(1);
    tableEdited();
    m_table->setFocus();
}

void OwnTubePage::pasteRows()
{
    const std::vector<PointRow> pasted = present::pastedPointRows(QApplication::clipboard()->text().toStdString());
    if (pasted.empty())
        return;
    const int first = std::max(0, m_table->currentRow());
    const int column = std::max(0, m_table->currentColumn());
    // A single cell goes into the current cell; lines fill the rows from the current one, the
    // columns from the current one on.
    std::vector<PointRow> current = rows();
    const std::size_t wouldBe = std::max<std::size_t>(current.size(), static_cast<std::size_t>(first) + pasted.size());
    const std::size_t most = tube::PointsLimits{}.maxPoints;
    if (wouldBe > most) {
        say(q(present::tooManyRowsText(wouldBe, most)), true);
        return;
    }
    current.resize(wouldBe);
    const bool oneCell = pasted.size() == 1 && pasted[0][1].empty() && pasted[0][2].empty() && pasted[0][3].empty();
    for (std::size_t r = 0; r < pasted.size(); ++r)
        for (std::size_t c = 0; c + static_cast<std::size_t>(column) < present::kPointColumnCount; ++c) {
            if (oneCell && c > 0)
                break;
            current[static_cast<std::size_t>(first) + r][c + static_cast<std::size_t>(column)] = pasted[r][c];
        }
    setRows({current.begin() + first, current.begin() + first + static_cast<std::ptrdiff_t>(pasted.size())}, first);
    say(QString(), false);
}

bool OwnTubePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            app::guarded([this] { pasteRows(); });
            return true;
        }
        // Tab in the last cell opens a new row, as a spreadsheet does.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier &&
            m_table->currentRow() == m_table->rowCount() - 1 &&
            m_table->currentColumn() == m_table->columnCount() - 1) {
            m_table->insertRow(m_table->rowCount());
            m_table->setCurrentCell(m_table->rowCount() - 1, 0);
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            // Delete empties the chosen cells.
            for (QTableWidgetItem *item : m_table->selectedItems())
                item->setText(QString());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OwnTubePage::FitClick()
{
    const present::PointRowsRead read = present::readPointRows(rows(), triodeForm());
    if (read.problem) {
        say(q(read.problem->text), true);
        m_table->setCurrentCell(static_cast<int>(read.problem->row), static_cast<int>(read.problem->column));
        m_table->setFocus();
        return;
    }
    tube::FitRequest request;
    request.form = static_cast<tube::Form>(m_form->currentData().toInt());
    request.points = read.points;
    request.options = m_options;
    tube::FitResult result;
    {
        const app::HourGlassCursor hourGlass{window(), m_fitButton};
        result = tube::fitTube(request);
    }
    m_fitPoints = read.points;
    m_fitRows = read.rows;
    if (result.outcome != tube::FitOutcome::Done) {
        m_fit.reset();
        m_save->setEnabled(false);
        say(q(present::fitRefusalText(result)), true);
        if (result.point && *result.point < read.rows.size())
            m_table->selectRow(static_cast<int>(read.rows[*result.point]));
        m_view->setChart(
            plots::tubeCurvesChart(present::ownTubeFitPlot(read.points, nullptr, m_separator), m_separator).release());
        showResults();
        return;
    }
    m_fit = std::move(result);
    m_save->setEnabled(true);
    say(q(present::fitDoneLine(*m_fit, read.points.size(), m_separator)), false);
    showResults();
}

void OwnTubePage::showResults()
{
    while (QLayoutItem *item = m_resultsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_fit) {
        m_view->setChart(
            plots::tubeCurvesChart(present::ownTubeFitPlot(m_fitPoints, &*m_fit, m_separator), m_separator).release());
        auto *grids = new QWidget(m_results);
        auto *row = new QHBoxLayout(grids);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(results::figureGrid(present::fitParameterFigures(*m_fit, m_separator),
                                           QStringLiteral("FitParameters"), grids),
                       2);
        row->addWidget(results::figureGrid(present::fitErrorFigures(*m_fit, m_fitRows, m_separator),
                                           QStringLiteral("FitErrors"), grids),
                       3);
        m_resultsLayout->addWidget(grids);
        QList<QStringList> curveRows;
        for (const std::vector<std::string> &r : present::fitCurveRows(*m_fit, m_separator))
            curveRows.append(results::qt(r));
        m_resultsLayout->addWidget(results::textTable(
            QStringLiteral("FitCurves"), results::qt(present::fitCurveColumns(triodeForm())), curveRows, m_results));
    } else {
        m_resultsLayout->addWidget(
            results::wrappedLabel(QStringLiteral("FitHint"), q(present::fitHintText()), m_results));
    }
    m_resultsLayout->addStretch(1);
}

void OwnTubePage::ImportClick()
{
    const QString file = app::chooseCsvToOpen(window(), QStringLiteral("Імпорт точок з файла CSV"), QDir::homePath());
    if (file.isEmpty())
        return;
    const tube::PointsLimits limits;
    std::string bytes;
    try {
        bytes = files::readUserFile(systemName(file), {limits.maxBytes});
    } catch (const files::ReadError &e) {
        say(q(present::pointsFileUnreadText(shown(file).toStdString(), e.reason())), true);
        return;
    }
    const tube::PointsRead read = tube::parsePoints(bytes, limits);
    const std::vector<PointRow> current = rows();
    const bool filled = std::any_of(current.begin(), current.end(), [](const PointRow &row) {
        return std::any_of(row.begin(), row.end(), [](const std::string &cell) { return !cell.empty(); });
    });
    // The points typed so far are replaced only when the builder says so.
    if (!read.error && !read.points.empty() && filled &&
        !app::question(q(present::replacePointsQuestion(read.points.size(), shown(file).toStdString())))) {
        say(q(present::pointsKeptText()), false);
        return;
    }
    say(q(present::pointsImportText(read, shown(file).toStdString())), read.error || !read.broken.empty());
    if (read.error || read.points.empty())
        return;
    std::vector<PointRow> list;
    bool screens = false;
    for (const tube::SheetPoint &p : read.points) {
        list.push_back(present::pointRowTexts(p, m_separator));
        screens = screens || p.ug2.has_value();
    }
    m_table->setRowCount(0);
    setRows(list, 0);
    // Points without a screen voltage are a triode's.
    if (!screens)
        m_form->setCurrentIndex(std::max(0, m_form->findData(static_cast<int>(tube::Form::Triode))));
}

void OwnTubePage::ExportClick()
{
    const present::PointRowsRead read = present::readPointRows(rows(), triodeForm());
    if (read.problem) {
        say(q(present::exportNotDoneText(read.problem->text)), true);
        m_table->setCurrentCell(static_cast<int>(read.problem->row), static_cast<int>(read.problem->column));
        return;
    }
    if (read.points.empty()) {
        say(q(present::nothingToExportText()), true);
        return;
    }
    const QString proposed = QDir::homePath() + QStringLiteral("/points.csv");
    const QString file = app::chooseCsvToSave(window(), QStringLiteral("Експорт точок у файл CSV"), proposed);
    if (file.isEmpty())
        return;
    try {
        files::saveFile(systemName(file), tube::pointsCsv(read.points, '.'));
    } catch (const files::SaveError &e) {
        say(q(present::pointsFileUnwrittenText(shown(file).toStdString(), e.reason())), true);
        return;
    }
    say(q(present::pointsExportedText(shown(file).toStdString())), false);
}

void OwnTubePage::SaveClick()
{
    if (!m_fit) {
        say(q(present::fitFirstText()), true);
        return;
    }
    const std::string name = m_name->text().toStdString();
    const bool replacing = m_store.find(name) != nullptr;
    if (!replacing) {
        if (const auto problem = tube::ownTubeNameProblem(name, m_store.list(), tube::builtInModelSets())) {
            say(q(present::ownTubeNameRefusal(*problem)), true);
            m_name->setFocus();
            m_name->selectAll();
            return;
        }
    } else if (!app::question(q(present::replaceOwnTubeQuestion(name)))) {
        say(q(present::ownTubeKeptText(name)), false);
        return;
    }
    tube::ModelSet set = tube::fittedSet(*m_fit, name, present::ownTubeSheetText(m_fitPoints.size()));
    const tube::OwnTubesChange change = replacing ? m_store.replace(name, std::move(set)) : m_store.add(std::move(set));
    const QString file = shown(QFile::decodeName(m_store.path().c_str()));
    say(q(present::ownTubeSavedText(name, change, file.toStdString())), !change.done || !change.written);
    if (change.done)
        emit ownTubesChanged(m_name->text());
}
