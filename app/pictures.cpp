#include "app/pictures.h"

#include <QColor>
#include <QPainter>

namespace app {

namespace {
constexpr int kHubPhotographWidth = 699;
constexpr int kHubPhotographHeight = 402;
constexpr int kIconSize = 32;
} // namespace

QPixmap hubPhotograph()
{
    QPixmap picture(kHubPhotographWidth, kHubPhotographHeight);
    picture.fill(QColor(0xEE, 0xEE, 0xEA));
    return picture;
}

QPixmap programIcon()
{
    QPixmap icon(kIconSize, kIconSize);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(0xF0, 0xA0, 0x30));
    painter.drawEllipse(QRect(6, 2, 20, 22)); // the bulb of a tube
    painter.setBrush(Qt::darkGray);
    painter.drawRect(QRect(9, 24, 14, 6)); // its base
    return icon;
}

} // namespace app

namespace app {

QPixmap handbookGlyph()
{
    QPixmap glyph(kIconSize, kIconSize);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0xC0, 0x10, 0x10));
    painter.drawRect(QRect(7, 3, 18, 26));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(12, 10, 8, 8));
    return glyph;
}

} // namespace app
