#pragma once

#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace app {

// The hour-glass cursor on a window and on the control that was pressed, from construction
// until destruction, when they get the default cursor (that of their parent) again.
class HourGlassCursor {
public:
    HourGlassCursor(std::initializer_list<QWidget *> widgets);
    ~HourGlassCursor();
    HourGlassCursor(const HourGlassCursor &) = delete;
    HourGlassCursor &operator=(const HourGlassCursor &) = delete;

private:
    std::vector<QPointer<QWidget>> m_widgets;
};

} // namespace app
