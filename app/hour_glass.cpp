#include "app/hour_glass.h"

namespace app {

HourGlassCursor::HourGlassCursor(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *widget : widgets) {
        widget->setCursor(Qt::WaitCursor);
        m_widgets.emplace_back(widget);
    }
}

HourGlassCursor::~HourGlassCursor()
{
    for (const QPointer<QWidget> &widget : m_widgets)
        if (widget)
            widget->unsetCursor();
}

} // namespace app
