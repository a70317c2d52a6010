#include "canvas.h"
#include "pictures.h"

QImage renderRemarksPage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    Canvas c(image, true);
    return image;
}
