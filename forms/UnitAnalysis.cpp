#include "forms/UnitAnalysis.h"

#include "app/handler_guard.h"
#include "app/hour_glass.h"
#include "app/ui_services.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "calc/analysis_obstacle.h"
#include "calc/stage_check.h"
#include "calc/transformer.h"
#include "calc/winding/taps.h"
#include "forms/Unit1.h"
#include "forms/Unit19.h"
#include "forms/Unit2.h"
#include "forms/Unit4.h"
#include "forms/Unit6.h"
#include "forms/analysis_options.h"
#include "forms/design_keeper.h"
#include "forms/result_widgets.h"
#include "forms/spice_export.h"
#include "forms/tube_curves_button.h"
#include "plots/analysis_charts.h"
#include "plots/analysis_sheet.h"
#include "present/analysis_texts.h"
#include "present/format.h"
#include "present/obstacle_texts.h"
#include "present/plot_content.h"
#include "present/spice_texts.h"
#include "present/tap_texts.h"
#include "present/winding_texts.h"
#include "report/own_tubes_files.h"
#include "report/sheet_file.h"
#include "report/spice_file.h"

#include <QChartView>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

constexpr QSize kClientSize(980, 700);

using results::captionLabel;
using results::chartView;
using results::figureGrid;
using results::textTable;
using results::verdictLabel;
using results::wrappedLabel;
QString q(const std::string &text)
{
    return results::qt(text);
}
QStringList q(const std::vector<std::string> &texts)
{
    return results::qt(texts);
}

// Replaces the content of a page (its layout's one widget) with `content`.
void replaceContent(QWidget *page, QWidget *content)
{
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(content);
}

QWidget *pageWithLayout(const QString &objectName)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

} // namespace

TFormAnalysis::TFormAnalysis() : TFormBase(QStringLiteral("Аналіз трансформатора"), kClientSize, TitleButtons::Close)
{
    setObjectName(QStringLiteral("FormAnalysis"));
    const TForm19 *form19 = app::window<TForm19>();
    const CoreType kind = !form19 || form19->shShapedCore() ? CoreType::ShShaped : CoreType::GOrPShaped;
    m_separator = app::decimalSeparatorByte();
    std::optional<present::AnalysisView> view =
        present::makeAnalysisView(theStageData(), kind, winding::WindingOptions{});
    if (!view)
        throw std::logic_error(kAnalysisRefused); // openAnalysis() opens it only after a done calculation
    m_view = *view;

    // The sheet's header from the record, with the fields' captions; the tube from the first window;
    // the results window's texts, so that a figure changed there by hand is marked.
    TForm1 *form1 = app::window<TForm1>();
    std::optional<present::ShownResults> shown;
    if (const TForm4 *form4 = app::window<TForm4>()) {
        shown.emplace();
        for (const ResultFigureInfo &info : kResultFigures)
            (*shown)[resultIndex(info.figure)] = form4->resultField(info.figure)->text().toStdString();
    }
    m_header = present::sheetHeader(theStageData(), form1 ? form1->tubeName().trimmed().toStdString() : std::string(),
                                    m_separator, shown);
    // The design's tube on its model's curves, at the design's Ea, Uc1 and m; a builder's own tube too.
    const TStageData &record = theStageData();
    m_tubeSets = present::withKeptOwnSet(modelSetsWithOwnTubes(ownTubesFilePath()), tubeOpening());
    m_header.tube = present::sheetTube(present::designTube(tubeOpening(), record.Ea, record.Uc1, record.M, record.Raa,
                                                           record.PaMax, m_tubeSets, m_separator),
                                       m_tubeSets);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    m_options = new AnalysisOptionsRow(kind, theStageData(), m_separator, this);
    // The options of the design as last set (in this window or by an opened design file); the
    // screen taps of the handbook's ultralinear point when the design gives no fraction.
    const design::AnalysisTexts kept = designKeeper()->analysisTexts();
    m_options->setTexts(kept);
    bool offered = false;
    if (const std::optional<HandbookPressResult> &chosen = form1 ? form1->chosenPoint() : std::nullopt)
        if (const std::optional<double> ul = winding::ulFromConnection(chosen->point.connection.value_or("")))
            offered = m_options->offerUl(*ul);
    layout->addWidget(m_options);
    m_optionsProblem = wrappedLabel(QStringLiteral("OptionsProblem"), QString(), this);
    m_optionsProblem->setStyleSheet(QStringLiteral("color: #b01010"));
    m_optionsProblem->hide();
    layout->addWidget(m_optionsProblem);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_loadLinePage = pageWithLayout(QStringLiteral("TabSheet1"));
    m_responsePage = pageWithLayout(QStringLiteral("TabSheet2"));
    m_windingPage = new QScrollArea;
    m_windingPage->setObjectName(QStringLiteral("TabSheet3"));
    m_windingPage->setWidgetResizable(true);
    m_windingPage->setFrameShape(QFrame::NoFrame);
    m_pages->addTab(m_loadLinePage, QStringLiteral("Навантажувальна пряма"));
    m_pages->addTab(m_responsePage, QStringLiteral("АЧХ"));
    m_pages->addTab(m_windingPage, QStringLiteral("Намотка"));
    layout->addWidget(m_pages, 1);
    buildSaveStrip(layout);
    fillPages();

    QWidget::setTabOrder(m_pages, m_options->firstControl());
    QWidget::setTabOrder(m_options->lastControl(), m_edit1);
    QWidget::setTabOrder(m_edit1, m_button1);
    QWidget::setTabOrder(m_button1, m_button2);
    QWidget::setTabOrder(m_button2, m_buttonSpice);
    connect(m_options, &AnalysisOptionsRow::changed, this, [this] {
        designKeeper()->setAnalysisTexts(m_options->texts());
        app::guarded([this] { recompute(); });
    });

    // The proposed name stands beside the report's, in the report window's folder.
    const TForm6 *form6 = app::window<TForm6>();
    m_saving->propose(proposedSheetName(form1 ? form1->field(1)->text() : QString(),
                                        form6 ? form6->reportFolder() : defaultReportFolder()));
    m_spice->propose(proposedSpiceName(form1 ? form1->field(1)->text() : QString(),
                                       form6 ? form6->reportFolder() : defaultReportFolder()));
    if (kept != design::AnalysisTexts{} || offered)
        recompute();
}

void TFormAnalysis::recompute()
{
    const std::optional<winding::WindingOptions> options = m_options->options();
    m_optionsProblem->setText(m_options->problem());
    m_optionsProblem->setVisible(!options);
    if (!options)
        return;
    std::optional<present::AnalysisView> view = present::makeAnalysisView(m_view.stage, m_view.kind, *options);
    if (!view)
        return;
    m_view = *view;
    fillPages();
}

void TFormAnalysis::fillPages()
{
    replaceContent(m_loadLinePage, loadLineContent());
    replaceContent(m_responsePage, responseContent());
    const int scrolled = m_windingPage->verticalScrollBar()->value();
    delete m_windingPage->takeWidget();
    m_windingPage->setWidget(windingContent());
    m_windingPage->verticalScrollBar()->setValue(scrolled);
}

QWidget *TFormAnalysis::loadLineContent()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    m_loadLineView = chartView(plots::loadLineChart(present::loadLinePlot(m_view.design, m_separator), m_separator),
                               QStringLiteral("Chart1"), content);
    layout->addWidget(m_loadLineView, 1);
    layout->addWidget(
        figureGrid(present::loadLineFigures(m_view.design, m_separator), QStringLiteral("LoadLine"), content));
    layout->addWidget(verdictLabel(QStringLiteral("DissipationVerdict"),
                                   present::dissipationVerdict(m_view.design, m_separator), content));
    return content;
}

QWidget *TFormAnalysis::responseContent()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    m_responseView = chartView(plots::responseChart(present::responsePlot(m_view, m_separator), m_separator),
                               QStringLiteral("Chart2"), content);
    layout->addWidget(m_responseView, 1);
    layout->addWidget(verdictLabel(QStringLiteral("BandVerdict"), present::bandVerdict(m_view, m_separator), content));

    auto *figures = new QWidget(content);
    auto *grid = new QGridLayout(figures);
    grid->setContentsMargins(4, 0, 4, 0);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(16);
    int row = 0;
    const QStringList columns = q(present::responseColumns(m_view));
    for (int c = 0; c < columns.size(); ++c)
        grid->addWidget(captionLabel(QStringLiteral("ResponseHead%1").arg(c + 1),
                                     QStringLiteral("<b>%1</b>").arg(columns[c]), figures),
                        row, c + 1);
    grid->addWidget(captionLabel(QStringLiteral("InductanceHead1"), QStringLiteral("<b>потрібна методом</b>"), figures),
                    row, 4);
    grid->addWidget(captionLabel(QStringLiteral("InductanceHead2"), QStringLiteral("<b>передбачена</b>"), figures), row,
                    5);
    const std::vector<present::ResponseRow> rows = present::responseRows(m_view, m_separator);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const present::ResponseRow &r = rows[static_cast<std::size_t>(i)];
        grid->addWidget(captionLabel(QStringLiteral("ResponseCaption%1").arg(i + 1), q(r.caption), figures), i + 1, 0);
        grid->addWidget(captionLabel(QStringLiteral("ResponseA%1").arg(i + 1), q(r.classA), figures), i + 1, 1);
        if (columns.size() > 1)
            grid->addWidget(captionLabel(QStringLiteral("ResponseB%1").arg(i + 1), q(r.classB), figures), i + 1, 2);
    }
    const std::vector<present::RequiredPredicted> inductances = present::requiredAndPredicted(m_view, m_separator);
    for (int i = 0; i < static_cast<int>(inductances.size()); ++i) {
        const present::RequiredPredicted &r = inductances[static_cast<std::size_t>(i)];
        grid->addWidget(captionLabel(QStringLiteral("InductanceCaption%1").arg(i + 1), q(r.caption), figures), i + 1,
                        3);
        grid->addWidget(captionLabel(QStringLiteral("InductanceRequired%1").arg(i + 1), q(r.required), figures), i + 1,
                        4);
        grid->addWidget(captionLabel(QStringLiteral("InductancePredicted%1").arg(i + 1), q(r.predicted), figures),
                        i + 1, 5);
    }
    grid->setColumnStretch(6, 1);
    layout->addWidget(figures);
    QLabel *assumptions = wrappedLabel(QStringLiteral("ResponseAssumptions"),
                                       q(present::responseAssumptions(m_view, m_separator)), content);
    layout->addWidget(assumptions);
    if (const std::string note = present::designTapNote(m_view, m_separator); !note.empty())
        layout->addWidget(wrappedLabel(QStringLiteral("ResponseTapNote"), q(note), content));
    return content;
}

QWidget *TFormAnalysis::windingContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("WindingSheet"));
    auto *layout = new QVBoxLayout(content);
    const char sep = m_separator;
    layout->addWidget(wrappedLabel(QStringLiteral("SchemeText"), q(present::schemeText(m_view, sep)), content));
    QLabel *halves = wrappedLabel(QStringLiteral("HalvesText"), q(present::halvesText(m_view, sep)), content);
    QFont bold = halves->font();
    bold.setBold(true);
    halves->setFont(bold);
    layout->addWidget(halves);
    const int coils = present::coilCount(m_view);
    for (int coil = 0; coil < coils; ++coil) {
        if (coils > 1)
            layout->addWidget(captionLabel(QStringLiteral("CoilHead%1").arg(coil + 1),
                                           QStringLiteral("<b>Котушка %1</b>").arg(coil + 1), content));
        QList<QStringList> rows;
        for (const present::SectionRow &r : present::sectionRows(m_view, coil, sep))
            rows.append(r.insulation ? QStringList{q(r.what)}
                                     : QStringList{q(r.what), q(r.turns), q(r.wire), q(r.perLayer), q(r.layers),
                                                   q(r.build), q(r.note)});
        layout->addWidget(
            textTable(QStringLiteral("SectionTable%1").arg(coil + 1), q(present::sectionColumns()), rows, content));
    }
    addTaps(layout, content);
    layout->addWidget(verdictLabel(QStringLiteral("BuildVerdict"), present::buildVerdict(m_view, sep), content));
    layout->addWidget(
        wrappedLabel(QStringLiteral("BuildAssumptions"), q(present::buildAssumptions(m_view, sep)), content));
    layout->addWidget(wrappedLabel(QStringLiteral("InsulationText"), q(present::insulationText(m_view, sep)), content));
    if (const std::optional<std::string> hint = present::unitSlipHint(m_view, sep))
        layout->addWidget(verdictLabel(QStringLiteral("UnitSlipHint"), {{}, *hint, present::Tone::Warning}, content));
    layout->addWidget(verdictLabel(QStringLiteral("LeakageVerdict"), present::leakageVerdict(m_view, sep), content));
    {
        QList<QStringList> rows;
        for (const present::CandidateRow &r : present::candidateRows(m_view, sep))
            rows.append({q(r.n) + (r.chosen ? QStringLiteral(" (вибрано)") : QString()), q(r.build), q(r.verdict),
                         q(r.ls), q(r.c)});
        layout->addWidget(textTable(QStringLiteral("CandidateTable"), q(present::candidateColumns()), rows, content));
    }
    layout->addWidget(
        wrappedLabel(QStringLiteral("CapacitanceText"), q(present::capacitanceText(m_view, sep)), content));
    layout->addWidget(wrappedLabel(QStringLiteral("InductanceText"), q(present::inductanceText(m_view, sep)), content));
    layout->addWidget(wrappedLabel(QStringLiteral("ResistanceText"), q(present::resistanceText(m_view, sep)), content));
    QLabel *copper = wrappedLabel(QStringLiteral("CopperLoss"), q(present::copperText(m_view, sep)), content);
    copper->setFont(bold);
    layout->addWidget(copper);
    layout->addWidget(wrappedLabel(QStringLiteral("CopperNote"), q(present::copperNote()), content));
    if (const std::string note = present::designTapNote(m_view, sep); !note.empty())
        layout->addWidget(wrappedLabel(QStringLiteral("CopperTapNote"), q(note), content));
    layout->addWidget(verdictLabel(QStringLiteral("FluxVerdict"), present::fluxVerdict(m_view, sep), content));
    layout->addWidget(wrappedLabel(QStringLiteral("DcFluxText"), q(present::dcFluxText(m_view, sep)), content));
    layout->addWidget(wrappedLabel(QStringLiteral("WireSource"), q(present::wireSourceShort()), content));
    layout->addStretch(1);
    return content;
}

void TFormAnalysis::addTaps(QVBoxLayout *layout, QWidget *content)
{
    const char sep = m_separator;
    if (const std::string heading = present::screenTapsHeading(m_view, sep); !heading.empty()) {
        layout->addWidget(
            captionLabel(QStringLiteral("ScreenTapsHead"), QStringLiteral("<b>%1</b>").arg(q(heading)), content));
        const std::vector<std::string> lines = present::screenTapLines(m_view, sep);
        for (std::size_t i = 0; i < lines.size(); ++i)
            layout->addWidget(wrappedLabel(QStringLiteral("ScreenTap%1").arg(i + 1), q(lines[i]), content));
        layout->addWidget(wrappedLabel(QStringLiteral("ScreenTapNotes"),
                                       q(present::join(present::screenTapNotes(m_view), " ")), content));
    }
    const std::vector<present::SecondaryTapRow> rows = present::secondaryTapRows(m_view, sep);
    if (rows.empty())
        return;
    layout->addWidget(captionLabel(QStringLiteral("SecondaryTapsHead"),
                                   QStringLiteral("<b>%1</b>").arg(q(present::secondaryTapsHeading(m_view))), content));
    layout->addWidget(
        wrappedLabel(QStringLiteral("SecondaryTapsIntro"), q(present::secondaryTapsIntro(m_view, sep)), content));
    QList<QStringList> cells;
    for (const present::SecondaryTapRow &r : rows)
        cells.append({q(r.speaker), q(r.turns), q(r.raa), q(r.wire), q(r.where)});
    layout->addWidget(
        textTable(QStringLiteral("SecondaryTapTable"), q(present::secondaryTapColumns()), cells, content));
    layout->addWidget(wrappedLabel(QStringLiteral("SecondaryTapNotes"),
                                   q(present::join(present::secondaryTapNotes(m_view, sep), " ")), content));
}

void TFormAnalysis::buildSaveStrip(QVBoxLayout *layout)
{
    auto *strip = new QWidget(this);
    auto *grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    m_label1 = captionLabel(QStringLiteral("Label1"), QStringLiteral("Аркуш аналізу (PDF):"), strip);
    m_edit1 = new QLineEdit(strip);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_label1->setBuddy(m_edit1);
    m_button1 = new QPushButton(QStringLiteral("Зберегти PDF…"), strip);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setMinimumSize(130, 30);
    m_button2 = new QPushButton(QStringLiteral("Закрити"), strip);
    m_button2->setObjectName(QStringLiteral("Button2"));
    m_button2->setMinimumSize(110, 30);
    m_buttonSpice = new QPushButton(results::qt(std::string(present::kSpiceExportButton)), strip);
    m_buttonSpice->setObjectName(QStringLiteral("ButtonSpice"));
    m_buttonSpice->setMinimumSize(130, 30);
    m_label2 = new QLabel(strip);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setWordWrap(true);
    m_label2->setTextFormat(Qt::PlainText);
    m_label2->setFixedHeight(2 * m_label2->fontMetrics().lineSpacing() + 4);
    grid->addWidget(m_label1, 0, 0, 1, 4);
    grid->addWidget(m_edit1, 1, 0);
    grid->addWidget(m_button1, 1, 1);
    grid->addWidget(m_buttonSpice, 1, 2); // beside the sheet's button; its tab stop after "Закрити"
    grid->addWidget(m_button2, 1, 3);
    grid->addWidget(m_label2, 2, 0, 1, 4);
    grid->setColumnStretch(0, 1);
    layout->addWidget(strip);
    m_saving = new results::SheetSaving(this, m_edit1, m_label2,
                                        [this] { return plots::analysisSheetPdf(m_view, m_header, m_separator); });
    app::connectGuarded(m_button1, &QPushButton::clicked, this, &TFormAnalysis::Button1Click);
    app::connectGuarded(m_button2, &QPushButton::clicked, this, &TFormAnalysis::Button2Click);
    app::connectGuarded(m_edit1, &QLineEdit::returnPressed, this, &TFormAnalysis::Edit1Return);
    m_spice = new SpiceExport(this, m_label2,
                              [this] { return spice::designFromAnalysis(m_view.stage, m_view.kind, m_view.options); });
    app::connectGuarded(m_buttonSpice, &QPushButton::clicked, this, &TFormAnalysis::ButtonSpiceClick);
}

void TFormAnalysis::FormShow()
{
    m_pages->setFocus();
}

void TFormAnalysis::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        app::guarded([this] { Button2Click(); });
        return;
    }
    TFormBase::keyPressEvent(event);
}

void TFormAnalysis::Button1Click()
{
    m_saving->saveWithDialog();
}

void TFormAnalysis::Edit1Return()
{
    m_saving->saveAsTyped();
}

void TFormAnalysis::ButtonSpiceClick()
{
    m_spice->exportWithDialog();
}

void TFormAnalysis::Button2Click()
{
    app::close(this);
}

bool openAnalysis(QWidget *pressed)
{
    TForm2 *form2 = app::window<TForm2>();
    if (!form2 || !form2->lastCalculationDone()) {
        app::beep();
        app::plainMessage(QString::fromUtf8(kAnalysisRefused));
        return false;
    }
    if (const auto obstacle = analysis::analysisObstacle(theStageData())) {
        app::beep();
        app::plainMessage(QString::fromStdString(present::obstacleMessage(*obstacle)));
        return false;
    }
    TForm4 *form4 = app::window<TForm4>();
    std::unique_ptr<TFormAnalysis> window;
    {
        app::HourGlassCursor hourGlass{form4, pressed};
        window.reset(app::create<TFormAnalysis>()); // destroyed when this returns, or on an error
    }
    app::showModal(window.get());
    return true;
}
