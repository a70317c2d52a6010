#include "forms/UnitAnalysis.h"

#include "app/handler_guard.h"
#include "app/hour_glass.h"
#include "app/ui_services.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "calc/analysis_obstacle.h"
#include "calc/stage_check.h"
#include "calc/transformer.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit4.h"
#include "forms/Unit6.h"
#include "forms/placed_controls.h"
#include "plots/analysis_charts.h"
#include "plots/analysis_texts.h"
#include "report/report_file.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

constexpr QSize kClientSize(780, 640);
constexpr QRect kPages(8, 8, 764, 548);
constexpr int kStripTop = 566;

// A caption on one line, as wide as its text.
QLabel *captionLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    return label;
}

QLabel *wrappedLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Caption and value rows under a plot.
QWidget *figureGrid(const QList<plots::FigureLine> &lines, const QString &prefix, QWidget *parent)
{
    auto *grid = new QWidget(parent);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setVerticalSpacing(2);
    for (int i = 0; i < lines.size(); ++i) {
        layout->addWidget(captionLabel(prefix + QStringLiteral("Caption%1").arg(i + 1), lines[i].caption, grid), i, 0);
        layout->addWidget(wrappedLabel(prefix + QStringLiteral("Value%1").arg(i + 1), lines[i].value, grid), i, 1);
    }
    layout->setColumnStretch(1, 1);
    return grid;
}

QChartView *chartView(std::unique_ptr<QChart> chart, const QString &objectName, QWidget *parent)
{
    auto *view = new QChartView(chart.release(), parent); // the view owns the chart
    view->setObjectName(objectName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

} // namespace

TFormAnalysis::TFormAnalysis() : TFormBase(QStringLiteral("Аналіз трансформатора"), kClientSize, TitleButtons::Close)
{
    setObjectName(QStringLiteral("FormAnalysis"));
    std::optional<analysis::DesignAnalysis> analysed = analysis::analyseDesign(theStageData());
    if (!analysed)
        throw std::logic_error("the analysis window needs a calculated transformer");
    m_analysis = *analysed;
    m_separator = app::decimalSeparatorByte();

    TForm1 *form1 = app::window<TForm1>();
    TForm2 *form2 = app::window<TForm2>();
    for (int i = 0; i < kStageFieldCount; ++i)
        m_inputs.append({QString::fromLatin1(kStageFieldNames[static_cast<std::size_t>(i)].data(),
                                             static_cast<int>(kStageFieldNames[static_cast<std::size_t>(i)].size())),
                         form1 ? form1->field(i + 1)->text() : QString()});
    for (int i = 0; i < kTransformerFieldCount; ++i)
        m_inputs.append(
            {QString::fromLatin1(kTransformerFieldNames[static_cast<std::size_t>(i)].data(),
                                 static_cast<int>(kTransformerFieldNames[static_cast<std::size_t>(i)].size())),
             form2 ? form2->field(i + 1)->text() : QString()});

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setGeometry(kPages);
    m_pages->addTab(buildLoadLinePage(), QStringLiteral("Навантажувальна пряма"));
    m_pages->addTab(buildResponsePage(), QStringLiteral("АЧХ"));
    m_pages->addTab(buildWindingPage(), QStringLiteral("Намотка"));
    buildSaveStrip();

    QWidget::setTabOrder(m_pages, m_edit1);
    QWidget::setTabOrder(m_edit1, m_button1);
    QWidget::setTabOrder(m_button1, m_button2);
    // The proposed name stands beside the report's, in the report window's folder.
    const TForm6 *form6 = app::window<TForm6>();
    m_edit1->setText(plots::proposedSheetName(form1 ? form1->field(1)->text() : QString(),
                                              form6 ? form6->reportFolder() : defaultReportFolder()));
}

QWidget *TFormAnalysis::buildLoadLinePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *layout = new QVBoxLayout(page);
    m_loadLineView = chartView(plots::loadLineChart(m_analysis, m_separator), QStringLiteral("Chart1"), page);
    layout->addWidget(m_loadLineView, 1);
    layout->addWidget(figureGrid(plots::loadLineFigures(m_analysis, m_separator), QStringLiteral("LoadLine"), page));
    return page;
}

QWidget *TFormAnalysis::buildResponsePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto *layout = new QVBoxLayout(page);
    m_responseView = chartView(plots::responseChart(m_analysis, m_separator), QStringLiteral("Chart2"), page);
    layout->addWidget(m_responseView, 1);
    layout->addWidget(figureGrid(plots::responseFigures(m_analysis, m_separator), QStringLiteral("Response"), page));
    return page;
}

QWidget *TFormAnalysis::buildWindingPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    auto *layout = new QVBoxLayout(page);
    auto *table = new QWidget(page);
    auto *grid = new QGridLayout(table);
    grid->setHorizontalSpacing(14);
    grid->addWidget(
        wrappedLabel(QStringLiteral("WindingHeadPrimary"), QStringLiteral("<b>Первинна обмотка</b>"), table), 0, 1);
    grid->addWidget(
        wrappedLabel(QStringLiteral("WindingHeadSecondary"), QStringLiteral("<b>Вторинна обмотка</b>"), table), 0, 2);
    const QList<plots::WindingRow> rows = plots::windingRows(m_analysis, m_separator);
    for (int i = 0; i < rows.size(); ++i) {
        const int row = i + 1;
        grid->addWidget(captionLabel(QStringLiteral("WindingCaption%1").arg(row), rows[i].caption, table), row, 0);
        grid->addWidget(wrappedLabel(QStringLiteral("WindingPrimary%1").arg(row), rows[i].primary, table), row, 1);
        grid->addWidget(wrappedLabel(QStringLiteral("WindingSecondary%1").arg(row), rows[i].secondary, table), row, 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(table);

    const auto verdict = [&](const QString &name, const QString &text, bool good) {
        QLabel *label = wrappedLabel(name, text, page);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setStyleSheet(good ? QStringLiteral("color: #176b2c") : QStringLiteral("color: #b01010"));
        layout->addWidget(label);
    };
    layout->addWidget(wrappedLabel(QStringLiteral("CopperLoss"), plots::copperLossText(m_analysis, m_separator), page));
    verdict(QStringLiteral("FillVerdict"), plots::fillText(m_analysis, m_separator),
            m_analysis.core.fillVerdict != analysis::FillVerdict::DoesNotFit);
    layout->addWidget(wrappedLabel(QStringLiteral("FillLimits"), plots::fillLimitsText(m_separator), page));
    verdict(QStringLiteral("FluxVerdict"), plots::fluxText(m_analysis, m_separator),
            m_analysis.core.fluxVerdict == analysis::FluxVerdict::WithinLimit);
    layout->addWidget(wrappedLabel(QStringLiteral("FluxLimit"), plots::fluxLimitText(m_separator), page));
    layout->addWidget(wrappedLabel(QStringLiteral("WireSource"), plots::wireSourceText(), page));
    layout->addStretch(1);
    return page;
}

void TFormAnalysis::buildSaveStrip()
{
    m_label1 =
        placedLabel(QStringLiteral("Label1"), QStringLiteral("Аркуш аналізу (PDF):"), this, QPoint(8, kStripTop + 4));
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(8, kStripTop + 22, 520, 22);
    m_label2 = placedLabel(QStringLiteral("Label2"), QString(), this, QPoint(8, kStripTop + 50));
    m_label2->setGeometry(8, kStripTop + 50, 764, 20);
    m_button1 = placedButton(QStringLiteral("Button1"), QStringLiteral("Зберегти PDF…"), this,
                             QRect(540, kStripTop + 18, 120, 30));
    m_button2 =
        placedButton(QStringLiteral("Button2"), QStringLiteral("Закрити"), this, QRect(672, kStripTop + 18, 100, 30));
    app::connectGuarded(m_button1, &QPushButton::clicked, this, &TFormAnalysis::Button1Click);
    app::connectGuarded(m_button2, &QPushButton::clicked, this, &TFormAnalysis::Button2Click);
}

void TFormAnalysis::FormShow()
{
    m_pages->setFocus();
}

void TFormAnalysis::Button1Click()
{
    const QString name = m_edit1->text();
    if (reportFileExists(name) && m_confirmReplace != name) {
        m_confirmReplace = name;
        m_label2->setText(
            QStringLiteral("Файл \"%1\" вже існує. Натисніть «Зберегти PDF…» ще раз, щоб замінити його.").arg(name));
        return;
    }
    m_confirmReplace.clear();
    plots::saveAnalysisFile(name, plots::analysisSheetPdf(m_analysis, m_inputs, m_separator));
    m_label2->setText(savedStatusText(name));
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
        app::plainMessage(QString::fromStdString(analysis::obstacleMessage(*obstacle)));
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
