#include "canvas.h"
#include "pictures.h"

QImage renderTheoryPage(int, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    Canvas c(image, true);
    return image;
}
