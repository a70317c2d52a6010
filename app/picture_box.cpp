#include "app/picture_box.h"

#include "resources/resources.h"

#include <QPaintEvent>
#include <QPainter>

namespace app {

PictureBox::PictureBox(Picture picture, QWidget *parent) : QWidget(parent), m_picture(picture)
{
    const PictureInfo &info = pictureInfo(picture);
    resize(info.width, info.height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QPixmap &PictureBox::pixmap()
{
    if (!m_decoded) {
        m_pixmap = loadPixmap(m_picture);
        m_decoded = true;
    }
    return m_pixmap;
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPixmap &picture = pixmap();
    if (picture.isNull()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    painter.drawPixmap(event->rect(), picture, event->rect());
}

} // namespace app
