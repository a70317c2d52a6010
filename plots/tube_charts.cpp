#include "plots/tube_charts.h"

#include "plots/chart_captions.h"
#include "plots/chart_parts.h"
#include "plots/chart_svg.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace plots {

namespace {

using present::TubeLine;

QPen penOf(TubeLine line)
{
    switch (line) {
    case TubeLine::Family:
        return QPen(QColor(110, 110, 110), 1);
    case TubeLine::Bias:
        return QPen(QColor(120, 60, 160), 2, Qt::DashLine);
    case TubeLine::HalfBias:
        return QPen(QColor(20, 140, 60), 2, Qt::DashLine);
    case TubeLine::Hyperbola:
        return QPen(QColor(200, 40, 40), 2, Qt::DashDotLine);
    case TubeLine::LoadLine:
        return QPen(QColor(20, 80, 180), 2);
    case TubeLine::Dynamic:
        return QPen(QColor(190, 70, 20), 2);
    case TubeLine::Arm1:
    case TubeLine::Power:
        return QPen(QColor(20, 80, 180), 2);
    case TubeLine::Arm2:
        return QPen(QColor(190, 70, 20), 2);
    case TubeLine::Output:
        return QPen(QColor(20, 140, 60), 2);
    case TubeLine::Distortion:
        return QPen(QColor(200, 40, 40), 2, Qt::DashLine);
    case TubeLine::Measured:
        return QPen(QColor(200, 40, 40), 1);
    }
    return QPen(Qt::black, 1);
}

QValueAxis *valueAxis(const std::string &title, double from, double to, bool nice)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(qtext(title));
    axis->setRange(from, to);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setTickCount(7);
    if (nice)
        axis->applyNiceNumbers();
    setAxisFonts(axis);
    return axis;
}

QXYSeries *addCurve(QChart *chart, const present::TubeCurve &curve, QAbstractAxis *x, QAbstractAxis *y)
{
    QXYSeries *series = nullptr;
    if (curve.line == TubeLine::Measured) {
        auto *marks = new QScatterSeries;
        marks->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        marks->setMarkerSize(7);
        marks->setColor(QColor(200, 40, 40));
        marks->setBorderColor(QColor(120, 20, 20));
        series = marks;
    } else {
        series = new QLineSeries;
    }
    series->setName(qtext(curve.name));
    series->append(chartPoints(curve.points));
    if (curve.line != TubeLine::Measured)
        series->setPen(penOf(curve.line));
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    if (!curve.inLegend)
        for (QLegendMarker *marker : chart->legend()->markers(series))
            marker->setVisible(false);
    return series;
}

// The range of the curves on one axis, from 0 where they do not go below it.
std::pair<double, double> rangeOf(const std::vector<present::TubeCurve> &curves, bool right)
{
    double low = 0;
    double high = 0;
    for (const present::TubeCurve &c : curves)
        if (c.rightAxis == right)
            for (const present::PlotPoint &p : c.points) {
                low = std::min(low, p.y);
                high = std::max(high, p.y);
            }
    if (low < 0 && high > 0) { // a swing around 0 (the output voltage) is drawn symmetric
        const double m = std::max(-low, high);
        low = -m;
        high = m;
    }
    if (high - low <= 0)
        high = low + 1;
    return {low * 1.08, high * 1.08};
}

} // namespace

std::unique_ptr<QChart> tubeCurvesChart(const present::TubeCurvesPlot &plot, char sep)
{
    auto chart = newChart(sep);
    // Six lines to name: a column beside the plot keeps each name whole.
    chart->legend()->setAlignment(Qt::AlignRight);
    const double xMax = plot.xMax > 0 ? plot.xMax : 1;
    const double yMax = plot.yMax > 0 ? plot.yMax : 1;
    QValueAxis *x = valueAxis(plot.xTitle, 0, xMax, true);
    QValueAxis *y = valueAxis(plot.yTitle, 0, yMax, true);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    std::vector<QXYSeries *> family;
    for (const present::TubeCurve &curve : plot.curves) {
        QXYSeries *series = addCurve(chart.get(), curve, x, y);
        if (curve.line == TubeLine::Family)
            family.push_back(series);
    }
    auto *captions = ChartCaptions::of(chart.get()) ? ChartCaptions::of(chart.get()) : new ChartCaptions(chart.get());
    // Each family curve's label at its right end (the labels are in the family's order).
    for (std::size_t i = 0; i < plot.labels.size() && !family.empty(); ++i) {
        const present::PlotMark &label = plot.labels[i];
        captions->addLabel(qtext(label.caption), QPointF(label.at.x, label.at.y),
                           family[std::min(i, family.size() - 1)]);
    }
    for (const present::PlotMark &mark : plot.marks)
        addMark(chart.get(), mark, x, y);
    return chart;
}

std::unique_ptr<QChart> twoAxisChart(const present::TwoAxisPlot &plot, char sep)
{
    auto chart = newChart(sep);
    QValueAxis *x = valueAxis(plot.xTitle, plot.xMin, plot.xMax, false);
    x->setTickCount(plot.xMax - plot.xMin == 360 ? 9 : 11);
    const auto [lowLeft, highLeft] = rangeOf(plot.curves, false);
    QValueAxis *left = valueAxis(plot.yTitle, lowLeft, highLeft, true);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(left, Qt::AlignLeft);
    QValueAxis *right = nullptr;
    if (std::any_of(plot.curves.begin(), plot.curves.end(), [](const auto &c) { return c.rightAxis; })) {
        const auto [lowRight, highRight] = rangeOf(plot.curves, true);
        right = valueAxis(plot.y2Title, lowRight, highRight, true);
        if (highRight < 20)
            right->setLabelFormat(QStringLiteral("%.1f"));
        chart->addAxis(right, Qt::AlignRight);
    }
    for (const present::TubeCurve &curve : plot.curves)
        addCurve(chart.get(), curve, x, curve.rightAxis && right ? right : left);
    return chart;
}

std::unique_ptr<QChart> harmonicsChart(const present::HarmonicsPlot &plot, char sep)
{
    auto chart = newChart(sep);
    auto *set = new QBarSet(qtext(plot.yTitle));
    set->setColor(QColor(20, 80, 180));
    for (const std::optional<double> &db : plot.db)
        set->append(db ? *db : 0.0);
    auto *series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    QStringList categories;
    for (const std::string &c : plot.categories)
        categories << qtext(c);
    x->append(categories);
    x->setTitleText(qtext(plot.xTitle));
    setAxisFonts(x);
    QValueAxis *y = valueAxis(plot.yTitle, plot.yBottom, 0, false);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(20);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->legend()->hide();
    return chart;
}

QByteArray tubeCurvesSvg(const present::TubeCurvesPlot &plot, char sep, int width, int height)
{
    return chartSvg(tubeCurvesChart(plot, sep), qtext(plot.title), width, height);
}

} // namespace plots
