#include "canvas.h"
#include "pictures.h"

QImage renderUltralinearSchematic(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    Canvas c(image, false);
    return image;
}

QImage renderExampleSchematic(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    Canvas c(image, false);
    return image;
}
