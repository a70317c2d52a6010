#include "app/segmented_progress_bar.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace app {

namespace {
constexpr int kFrameWidth = 1;  // the sunken edge
constexpr int kInnerMargin = 1; // between the edge and the segments
constexpr int kSegmentGap = 2;  // between two segments
} // namespace

SegmentedProgressBar::SegmentedProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
}

void SegmentedProgressBar::setPosition(int position)
{
    setValue(std::clamp(position, minimum(), maximum()));
}

QRect SegmentedProgressBar::trough() const
{
    const int inset = kFrameWidth + kInnerMargin;
    return rect().adjusted(inset, inset, -inset, -inset);
}

QList<QRect> SegmentedProgressBar::segments() const
{
    QList<QRect> result;
    const QRect area = trough();
    const int span = maximum() - minimum();
    if (span <= 0 || area.isEmpty())
        return result;
    const int filled = static_cast<int>(static_cast<long long>(area.width()) * (value() - minimum()) / span);
    // A segment is two thirds as wide as the bar is high; the last one is cut at the trough's end.
    const int width = std::max(1, area.height() * 2 / 3);
    for (int x = 0; x < filled; x += width + kSegmentGap)
        result.append(QRect(area.left() + x, area.top(), width, area.height()).intersected(area));
    return result;
}

void SegmentedProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, kFrameWidth, &palette().brush(QPalette::Button));
    for (const QRect &segment : segments())
        painter.fillRect(segment, palette().brush(QPalette::Highlight));
}

} // namespace app
