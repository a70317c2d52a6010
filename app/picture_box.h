#pragma once

#include "resources/picture_table.h"

#include <QPixmap>
#include <QWidget>

namespace app {

// A picture box: draws one of the program's pictures at its own size from its top-left corner,
// never scaled; whatever lies outside the box (or outside its window) is cut off. The box takes
// the picture's size from the picture table, so building it costs nothing: the picture stays
// compressed in the resources until the box is first painted, and is decoded once then.
class PictureBox : public QWidget {
    Q_OBJECT

  public:
    PictureBox(Picture picture, QWidget *parent);

    Picture picture() const { return m_picture; }
    // The decoded picture (decoding it now if it has not been yet).
    const QPixmap &pixmap();
    bool isDecoded() const { return m_decoded; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    Picture m_picture;
    QPixmap m_pixmap;
    bool m_decoded = false;
};

} // namespace app
