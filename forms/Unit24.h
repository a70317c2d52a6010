#pragma once

#include <QScrollArea>

class QLabel;

// The remarks frame: one tall picture that the frame scrolls by itself, vertically only. Its design
// size is 671 x 338; the window that holds it gives it its own size.
class TFrame24 : public QScrollArea {
    Q_OBJECT

public:
    explicit TFrame24(QWidget *parent);

    QLabel *image1() const { return m_image1; }

private:
    QLabel *m_image1;
};
