/*
 * Lets the user pick a tube and edit its working point, and redraws charts and figures from the
 * tube's model on every change. Control runs one way: the row of entries signals a change,
 * recompute() turns its texts into a request and the request into an analysis, and fillPages()
 * builds new page contents from that analysis. The last good analysis, the published figures of
 * the chosen tube and the flag saying whether the entries now read are shared state, which the
 * drawing, keepInDesign() and TransferClick() use. The analysis and the flag must therefore be
 * settled by recompute() before anything is kept or transferred. The own-tube page feeds back by
 * changing the model sets, which refills the choice of tubes and recomputes.
 */
#include "forms/UnitTubeCurves.h"

#include "app/handler_guard.h"
#include "app/hour_glass.h"
#include "app/ui_services.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "calc/tube/model_names.h"
#include "calc/tube/own_tube_store.h"
#include "calc/tube/transfer.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/design_keeper.h"
#include "forms/own_tube_keeper.h"
#include "forms/own_tube_page.h"
#include "forms/result_widgets.h"
#include "forms/tube_curves_button.h"
#include "forms/tube_curves_entries.h"
#include "plots/tube_charts.h"
#include "present/own_tube_texts.h"
#include "present/tube_curves_texts.h"
#include "present/tube_plots.h"

#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>
#include <variant>

namespace {

// The window opens at this size and may be made larger or, down to the minimum, smaller.
constexpr QSize kClientSize(1000, 700);
constexpr QSize kMinimumSize(900, 580);

using results::captionLabel;
using results::chartView;
using results::figureGrid;
using results::textTable;
using results::verdictLabel;
using results::wrappedLabel;

// Short name for the conversion of the std::string texts from the present functions into the
// QString the widgets take.
QString q(const std::string &text)
{
    return results::qt(text);
}

// The page starts with an empty QVBoxLayout, the exact type replaceContent() casts to. It has no
// parent here; the tab widget takes it over in addTab().
QWidget *pageWithLayout(const QString &objectName)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

// Replaces the content of a page (its layout's one widget) with `content`.
void replaceContent(QWidget *page, QWidget *content)
{
    // The cast is unchecked, so `page` must come from pageWithLayout(). takeAt() hands the item
    // over without deleting its widget, hence the two deletes. Deleting the old content also
    // destroys the chart views inside it, so member pointers to them must already have been
    // renewed or cleared.
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(content);
}

QLabel *heading(const QString &objectName, const QString &text, QWidget *parent)
{
    // The bold tags make this rich text, so the caption is escaped first; a "<" or "&" in it is
    // then shown as a character and not read as markup.
    return captionLabel(objectName, QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()), parent);
}

} // namespace

// Both constructors end in the one below; this one only supplies the design's current tube and the
// built-in sets.
TFormTubeCurves::TFormTubeCurves() : TFormTubeCurves(tubeOpening(), tube::builtInModelSets()) {}

TFormTubeCurves::TFormTubeCurves(present::TubeOpening opening, std::vector<tube::ModelSet> sets)
    : TFormBase(QStringLiteral("Характеристики лампи"), kClientSize, TitleButtons::Close),
      m_opening(std::move(opening)), m_baseSets(std::move(sets))
{
    setObjectName(QStringLiteral("FormTubeCurves"));
    makeResizable(kMinimumSize);
    // Set before the own-tube page is built and before the first recompute(), since both are given
    // the separator to work with.
    m_separator = app::decimalSeparatorByte();
    // The builder's own tubes, read anew at each opening; a broken line is left out and reported.
    m_store = std::make_unique<tube::OwnTubeStore>(m_ownFiles, ownTubesFilePath(), tube::builtInModelSets());
    // open() has to come before list() is used for m_sets below. Its result is turned into text
    // here but not shown: openTubeCurves() shows the report once construction is over, before the
    // window itself appears.
    const tube::OwnTubesOpened opened = m_store->open();
    m_ownReport = q(present::ownTubesOpenedText(
        opened, QDir::toNativeSeparators(QFile::decodeName(m_store->path().c_str())).toStdString()));
    // Three sources are joined here: the given sets, the builder's own tubes, and the own set the
    // opening design may carry. m_baseSets stays as given, so ownTubesChanged() can repeat the
    // join from scratch without piling up duplicates.
    m_sets = present::withKeptOwnSet(tube::withOwnSets(m_baseSets, m_store->list()), m_opening);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    // The same list fills the choice and is later passed to openingTube(), so the starting tube is
    // picked from what the row offers.
    const std::vector<std::string> tubes = present::tubeChoice(m_opening, m_sets);
    m_entries = new TubeEntriesRow(tubes, this);
    m_entries->setTubes(tubes, present::tubeChoiceCaptions(tubes, m_sets));
    layout->addWidget(m_entries);
    m_problem = wrappedLabel(QStringLiteral("EntryProblem"), QString(), this);
    m_problem->setStyleSheet(QStringLiteral("color: #b01010"));
    m_problem->hide();
    layout->addWidget(m_problem);
    m_tubeLine = wrappedLabel(QStringLiteral("TubeLine"), QString(), this);
    QFont bold = m_tubeLine->font();
    bold.setBold(true);
    m_tubeLine->setFont(bold);
    m_tubeLine->hide();
    layout->addWidget(m_tubeLine);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_curvesPage = pageWithLayout(QStringLiteral("TabSheet1"));
    m_powerPage = pageWithLayout(QStringLiteral("TabSheet2"));
    m_pages->addTab(m_curvesPage, QStringLiteral("Анодні характеристики"));
    m_pages->addTab(m_powerPage, QStringLiteral("Потужність і спотворення"));
    // The page works on the window's own store, so the store has to exist by now, and a tube saved
    // there is found by ownTubesChanged() in the same m_store.
    m_ownPage = new OwnTubePage(*m_store, m_separator, m_pages);
    m_pages->addTab(m_ownPage, QStringLiteral("Власна лампа"));
    // The kept work is put back before the connection below is made, so a change signal sent
    // during the restore would not reach this window while it is half built.
    if (const OwnTubeKeeper *keeper = ownTubeKeeper(); keeper && keeper->work())
        m_ownPage->restoreWork(*keeper->work());
    connect(m_ownPage, &OwnTubePage::ownTubesChanged, this, [this] { app::guarded([this] { ownTubesChanged(); }); });
    layout->addWidget(m_pages, 1);

    auto *strip = new QWidget(this);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    m_status = new QLabel(strip);
    m_status->setObjectName(QStringLiteral("StatusLine"));
    m_status->setWordWrap(true);
    m_status->setTextFormat(Qt::PlainText);
    row->addWidget(m_status, 1);
    m_transfer = new QPushButton(QStringLiteral("Перенести в перше вікно"), strip);
    m_transfer->setObjectName(QStringLiteral("ButtonTransfer"));
    m_transfer->setMinimumSize(190, 30);
    row->addWidget(m_transfer);
    m_close = new QPushButton(QStringLiteral("Закрити"), strip);
    m_close->setObjectName(QStringLiteral("ButtonClose"));
    m_close->setMinimumSize(110, 30);
    row->addWidget(m_close);
    layout->addWidget(strip);

    // Keyboard order follows the layout from top to bottom: the row of entries, the pages, then
    // the two buttons of the strip.
    QWidget::setTabOrder(m_entries->lastControl(), m_pages);
    QWidget::setTabOrder(m_pages, m_transfer);
    QWidget::setTabOrder(m_transfer, m_close);
    app::connectGuarded(m_transfer, &QPushButton::clicked, this, &TFormTubeCurves::TransferClick);
    app::connectGuarded(m_close, &QPushButton::clicked, this, &TFormTubeCurves::CloseClick);
    connect(m_entries, &TubeEntriesRow::tubeChosen, this, [this] { app::guarded([this] { tubeChosen(); }); });
    connect(m_entries, &TubeEntriesRow::changed, this, [this] { app::guarded([this] { entriesChanged(); }); });

    // The first point is built from empty entries, as nothing has been typed yet. m_published is
    // set before recompute() because the pages read it while they are built. keepInDesign() is not
    // called here: opening the window is not a choice by the user.
    const std::string start = present::openingTube(m_opening, tubes);
    const present::TubePoint point = present::tubePoint(start, m_opening, present::TubeEntries{}, m_sets, m_separator);
    m_entries->setEntries(point.entries, triodeSet(start));
    m_published = point.published;
    recompute();
}

// Tells the row of entries whether the tube's model has a triode form. A tube without a model in
// m_sets gives false.
bool TFormTubeCurves::triodeSet(const std::string &name) const
{
    const std::optional<tube::ModelChoice> choice = tube::modelForTube(name, m_sets);
    return choice && tube::isTriodeForm(choice->set->params.form);
}

// Defined here, where OwnTubeStore is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete the store.
TFormTubeCurves::~TFormTubeCurves() = default;

void TFormTubeCurves::setTubeChoice()
{
    const std::vector<std::string> tubes = present::tubeChoice(m_opening, m_sets);
    m_entries->setTubes(tubes, present::tubeChoiceCaptions(tubes, m_sets));
}

// An own tube saved on the page "Власна лампа": the choice of tubes holds it at once.
void TFormTubeCurves::ownTubesChanged()
{
    // Built again from m_baseSets and the store's present list, so a tube saved anew replaces its
    // former set instead of standing beside it.
    setModelSets(present::withKeptOwnSet(tube::withOwnSets(m_baseSets, m_store->list()), m_opening));
}

// m_sets is replaced first, since the choice, triodeSet() and recompute() all read it. The entries
// are read only after the choice is refilled, so they name the tube the row then shows.
// m_published is left as it was, and nothing is written into the design.
void TFormTubeCurves::setModelSets(std::vector<tube::ModelSet> sets)
{
    m_sets = std::move(sets);
    setTubeChoice();
    const present::TubeEntries shown = m_entries->entries();
    m_entries->setEntries(shown, triodeSet(shown.tube));
    recompute();
}

// The current entries go into tubePoint() together with the new name, and the returned point
// supplies both the new entries and the published figures. m_published must change before
// recompute(), or the new tube's pages would be drawn against the former tube's figures.
void TFormTubeCurves::tubeChosen()
{
    const std::string name = m_entries->entries().tube;
    const present::TubePoint point = present::tubePoint(name, m_opening, m_entries->entries(), m_sets, m_separator);
    m_entries->setEntries(point.entries, triodeSet(name));
    m_published = point.published;
    recompute();
    keepInDesign();
}

// The order matters: recompute() sets m_readable and m_analysis, and keepInDesign() decides by
// them whether there is anything to keep. The published figures stay, because the tube is the
// same.
void TFormTubeCurves::entriesChanged()
{
    recompute();
    keepInDesign();
}

// Ends in one of three ways: an entry does not read, the model refuses the values, or the pages
// are redrawn. The first two return before m_analysis is assigned, clear m_readable and disable
// the transfer, so old figures may stay in view but cannot be kept or transferred as if they
// belonged to the new entries.
void TFormTubeCurves::recompute()
{
    const present::TubeEntries entries = m_entries->entries();
    const auto read = present::readTubeEntries(entries, m_separator);
    if (const auto *problem = std::get_if<present::TubeEntryProblem>(&read)) {
        // The pages keep the last figures that read.
        m_entries->markField(problem->field);
        m_problem->setText(q(problem->text));
        m_problem->show();
        m_readable = false;
        m_transfer->setEnabled(false);
        if (!tube::modelForTube(entries.tube, m_sets)) { // whatever the entries, nothing would be drawn
            m_tubeLine->setText(q(present::tubeWithoutModelLine(entries.tube)));
            m_tubeLine->setStyleSheet(QStringLiteral("color: #b01010"));
            m_tubeLine->show();
        }
        return;
    }
    // Computed into a local first, so that a refusal leaves m_analysis, and with it analysis(), on
    // the last good figures.
    tube::TubeAnalysis analysis = tube::analyseTube(std::get<tube::TubeRequest>(read), m_sets);
    if (analysis.refusal) {
        // Every entry did read, so a mark left from an earlier attempt is taken off; the refusal
        // concerns the values together and is told in the problem line alone.
        m_entries->markField(std::nullopt);
        m_problem->setText(QStringLiteral("Модель не рахує цих значень."));
        m_problem->show();
        m_readable = false;
        m_transfer->setEnabled(false);
        return;
    }
    m_entries->markField(std::nullopt);
    m_problem->hide();
    m_analysis = std::move(analysis);
    m_readable = true;
    // A tube without a model is not a refusal: the entries count as read and the pages say that no
    // model exists, but there are no curve readings to transfer.
    m_transfer->setEnabled(m_analysis.model.has_value());
    fillPages();
}

// Rebuilds both drawn pages from m_analysis. The own-tube page is not touched, so work in progress
// there survives each redraw.
void TFormTubeCurves::fillPages()
{
    const tube::TubeAnalysis &a = m_analysis;
    if (!a.model) {
        m_tubeLine->setText(q(present::tubeWithoutModelLine(a.name)));
        m_tubeLine->setStyleSheet(QStringLiteral("color: #b01010"));
        m_tubeLine->show();
        // The old views are deleted by the two calls below, so the pointers are cleared first and
        // the accessors return null while no chart is shown.
        m_curvesView = m_cycleView = m_harmonicsView = m_sweepView = nullptr;
        replaceContent(m_curvesPage, noModelContent(QStringLiteral("NoModel1")));
        replaceContent(m_powerPage, noModelContent(QStringLiteral("NoModel2")));
        m_status->setText(QString());
        return;
    }
    const std::optional<std::string> analogue = present::tubeAnalogueLine(a);
    m_tubeLine->setText(analogue ? q(*analogue) : QString());
    // Clears the red left by an earlier tube without a model; otherwise the analogue line would be
    // shown as an error.
    m_tubeLine->setStyleSheet(QString());
    m_tubeLine->setVisible(analogue.has_value());
    // The new content is built as the argument, before replaceContent() runs, so the view pointers
    // already refer to the new charts when the old ones are deleted.
    replaceContent(m_curvesPage, curvesContent());
    replaceContent(m_powerPage, powerContent());
    // The status line is rewritten at each redraw, so a message left by TransferClick() disappears
    // with the next entries that are accepted.
    const std::optional<std::string> mismatch = present::firstWindowMismatch(a, m_opening, m_separator);
    m_status->setText(mismatch ? q(*mismatch) : QString());
}

QWidget *TFormTubeCurves::noModelContent(const QString &objectName)
{
    // Created without a parent, like the contents of the other pages; adding it to the page's
    // layout in replaceContent() gives it an owner.
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    QLabel *line =
        verdictLabel(objectName, {{}, present::tubeWithoutModelLine(m_analysis.name), present::Tone::Bad}, content);
    layout->addWidget(line);
    layout->addWidget(wrappedLabel(objectName + QStringLiteral("Note"),
                                   QStringLiteral("Криві не побудовано: для цієї лампи прочитане джерело не дає "
                                                  "параметрів моделі. Точки a, b та Iz читайте з її паспорта."),
                                   content));
    layout->addStretch(1);
    return content;
}

// Builds the chart with a column of figures beside it. The optional lines are added only when
// their text exists, so the column has no empty rows.
QWidget *TFormTubeCurves::curvesContent()
{
    const tube::TubeAnalysis &a = m_analysis;
    const char sep = m_separator;
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    m_curvesView = chartView(plots::tubeCurvesChart(present::tubeCurvesPlot(a, m_published.paMax, sep), sep),
                             QStringLiteral("ChartCurves"), content);
    layout->addWidget(m_curvesView, 1);

    auto *side = new QScrollArea(content);
    side->setObjectName(QStringLiteral("CurvesFigures"));
    side->setWidgetResizable(true);
    side->setFrameShape(QFrame::NoFrame);
    // The column keeps 320 pixels and the chart has the stretch, so a wider window enlarges the
    // chart alone; figures that do not fit in height are scrolled.
    side->setFixedWidth(320);
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 0, 4, 0);
    column->addWidget(heading(QStringLiteral("PointsHead"), QStringLiteral("Точки за методом"), panel));
    column->addWidget(figureGrid(present::tubePointFigures(a, m_published, sep), QStringLiteral("Points"), panel));
    if (const std::optional<std::string> outcome = present::tubePointsOutcomeLine(a))
        column->addWidget(verdictLabel(QStringLiteral("PointsOutcome"), {{}, *outcome, present::Tone::Warning}, panel));
    column->addWidget(heading(QStringLiteral("MethodHead"), QStringLiteral("Формули методу і рядок довідника"), panel));
    column->addWidget(figureGrid(present::tubeMethodFigures(a, m_published, sep), QStringLiteral("Method"), panel));
    if (const std::optional<present::VerdictLine> power = present::methodPowerVerdict(a, m_published, sep))
        column->addWidget(verdictLabel(QStringLiteral("MethodPower"), *power, panel));
    column->addWidget(verdictLabel(QStringLiteral("TrustLine"), present::tubeTrustVerdict(a, m_published), panel));
    column->addWidget(wrappedLabel(QStringLiteral("ModelSource"), q(present::tubeModelSource(a)), panel));
    column->addWidget(wrappedLabel(QStringLiteral("FitError"), q(present::tubeFitError(a, sep)), panel));
    QLabel *assumptions =
        wrappedLabel(QStringLiteral("CurvesAssumptions"), q(present::tubeCurvesAssumptions(a, sep)), panel);
    QFont small = assumptions->font();
    // The assumptions are set slightly smaller than the text above: a 10-point font becomes 9.2
    // points.
    small.setPointSizeF(small.pointSizeF() * 0.92);
    assumptions->setFont(small);
    column->addWidget(assumptions);
    column->addStretch(1);
    side->setWidget(panel);
    layout->addWidget(side);
    return content;
}

// Lays out a grid of two columns: cycle and harmonics in rows 0 and 1, the drive sweep and the
// figures in rows 2 and 3. Headings stand in the even rows and charts in the odd ones.
QWidget *TFormTubeCurves::powerContent()
{
    const tube::TubeAnalysis &a = m_analysis;
    const char sep = m_separator;
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    m_cycleView =
        chartView(plots::twoAxisChart(present::tubeCyclePlot(a, sep), sep), QStringLiteral("ChartCycle"), content);
    m_harmonicsView = chartView(plots::harmonicsChart(present::harmonicsPlot(a, sep), sep),
                                QStringLiteral("ChartHarmonics"), content);
    m_sweepView =
        chartView(plots::twoAxisChart(present::driveSweepPlot(a, sep), sep), QStringLiteral("ChartSweep"), content);
    grid->addWidget(heading(QStringLiteral("CycleHead"), QStringLiteral("Один період: струми анодів і вихід"), content),
                    0, 0);
    grid->addWidget(m_cycleView, 1, 0);
    auto *harmonics = new QWidget(content);
    auto *harmonicsColumn = new QVBoxLayout(harmonics);
    harmonicsColumn->setContentsMargins(0, 0, 0, 0);
    harmonicsColumn->addWidget(m_harmonicsView, 1);
    const present::HarmonicsPlot bars = present::harmonicsPlot(a, sep);
    if (!bars.note.empty())
        harmonicsColumn->addWidget(wrappedLabel(QStringLiteral("HarmonicsNote"), q(bars.note), harmonics));
    grid->addWidget(heading(QStringLiteral("HarmonicsHead"), QStringLiteral("Гармоніки, дБ від першої"), content), 0,
                    1);
    grid->addWidget(harmonics, 1, 1);
    grid->addWidget(
        heading(QStringLiteral("SweepHead"), QStringLiteral("Потужність і коефіцієнт гармонік від розкачки"), content),
        2, 0);
    grid->addWidget(m_sweepView, 3, 0);

    auto *figures = new QScrollArea(content);
    figures->setObjectName(QStringLiteral("PowerFigures"));
    figures->setWidgetResizable(true);
    figures->setFrameShape(QFrame::NoFrame);
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    if (const std::optional<std::string> outcome = present::cycleOutcomeLine(a))
        column->addWidget(verdictLabel(QStringLiteral("CycleOutcome"), {{}, *outcome, present::Tone::Bad}, panel));
    QList<QStringList> rows;
    // Cells go in as caption, simulated, method, handbook; the headings from powerColumns() must
    // keep the same order.
    for (const present::PowerRow &r : present::powerRows(a, m_published, sep))
        rows.append({q(r.caption), q(r.simulated), q(r.method), q(r.handbook)});
    column->addWidget(textTable(QStringLiteral("PowerTable"), results::qt(present::powerColumns()), rows, panel));
    column->addWidget(verdictLabel(QStringLiteral("DissipationVerdict"),
                                   present::anodeDissipationVerdict(a, m_published, sep), panel));
    const std::string screen = present::screenDissipationLine(a, sep);
    if (!screen.empty())
        column->addWidget(wrappedLabel(QStringLiteral("ScreenDissipation"), q(screen), panel));
    column->addWidget(verdictLabel(QStringLiteral("PowerTrust"), present::tubeTrustVerdict(a, m_published), panel));
    column->addWidget(figureGrid(present::cycleFigures(a, sep), QStringLiteral("Cycle"), panel));
    column->addStretch(1);
    figures->setWidget(panel);
    // Starts in row 2 and spans two rows, taking the place of a heading as well, so the figures
    // are as tall as the sweep chart together with its heading.
    grid->addWidget(figures, 2, 1, 2, 1);
    // Only the chart rows stretch, so added height goes to the charts in equal shares and the
    // heading rows keep theirs.
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return content;
}

void TFormTubeCurves::keepInDesign()
{
    // m_analysis still holds the last good figures while an entry does not read. Without this
    // check the new entries would be stored together with an analysis of the old ones; as it is,
    // the design keeps its former texts.
    if (!m_readable || !m_analysis.model)
        return;
    const present::KeptTubeTexts kept = present::keptTubeTexts(m_entries->entries(), m_analysis, m_separator);
    designKeeper()->setTubeModelTexts({kept.name, kept.source, kept.connection, kept.raa, kept.ownSet});
}

void TFormTubeCurves::TransferClick()
{
    // Repeats the condition that enables the button, because the method is public and can be
    // called without a click.
    if (!m_readable || !m_analysis.model)
        return;
    const tube::CurveReadTexts read = tube::curveReadTexts(m_analysis, m_separator);
    TForm1 *form1 = app::window<TForm1>();
    TForm2 *form2 = app::window<TForm2>();
    // As typed texts; setText() is no edit by hand, so the tube's name stays.
    const auto put = [](QLineEdit *edit, const std::optional<std::string> &text) {
        // A reading the analysis does not give leaves the field as it was instead of emptying it.
        if (edit && text)
            edit->setText(QString::fromStdString(*text));
    };
    bool riWritten = false;
    if (form1) {
        put(form1->field(11), read.uaMin);
        put(form1->field(12), read.iaMax);
        put(form1->field(13), read.iaMin);
        // Ri is written only into an empty field, so a value already there is not replaced.
        // riWritten lets the status line tell whether it was.
        if (read.ri && present::riFieldEmpty(form1->field(10)->text().toStdString(), m_separator)) {
            put(form1->field(10), read.ri);
            riWritten = true;
        }
    }
    if (form2)
        put(form2->field(5), read.iz);
    QString status = q(present::tubeTransferLine(read, riWritten));
    // The mismatch is added after the transfer's message, since setting the status text replaces
    // what fillPages() had written there.
    if (const std::optional<std::string> mismatch = present::firstWindowMismatch(m_analysis, m_opening, m_separator))
        status += QLatin1Char(' ') + q(*mismatch);
    m_status->setText(status);
    keepInDesign();
}

void TFormTubeCurves::FormShow()
{
    m_entries->firstControl()->setFocus();
}

void TFormTubeCurves::FormClose()
{
    // Without a keeper the page's work is dropped with the window; that is no error, and closing
    // goes on.
    if (OwnTubeKeeper *keeper = ownTubeKeeper())
        keeper->keep(m_ownPage->work());
}

void TFormTubeCurves::keyPressEvent(QKeyEvent *event)
{
    // Only Escape without modifiers closes the window; with Shift, for example, the key goes on to
    // the base class. The event is accepted before closing, so it is not passed on to a parent.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        app::guarded([this] { CloseClick(); });
        return;
    }
    TFormBase::keyPressEvent(event);
}

void TFormTubeCurves::CloseClick()
{
    app::close(this);
}

// Construction reads the own-tubes file and draws every page, so it is done under the hour-glass.
// The report of that reading comes next, and the modal window last. The result is true whatever
// the user did in the window.
bool openTubeCurves(QWidget *pressed)
{
    TForm1 *form1 = app::window<TForm1>();
    std::unique_ptr<TFormTubeCurves> window;
    {
        // The cursor object lives only inside this block, so the normal cursor is back before the
        // report or the window waits for the user. It is left out when the first window or the
        // pressed button is null.
        std::optional<app::HourGlassCursor> hourGlass;
        if (form1 && pressed)
            hourGlass.emplace(std::initializer_list<QWidget *>{form1, pressed});
        window.reset(app::create<TFormTubeCurves>()); // destroyed when this returns, or on an error
    }
    if (!window->ownTubesReport().isEmpty())
        app::plainMessage(window->ownTubesReport());
    app::showModal(window.get());
    return true;
}
