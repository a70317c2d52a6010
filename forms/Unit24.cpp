#include "forms/Unit24.h"

#include "resources/resources.h"

#include <QLabel>
#include <QScrollBar>

namespace {
constexpr QSize kDesignSize(671, 338);
} // namespace

TFrame24::TFrame24(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("Frame24"));
    setFrameShape(QFrame::NoFrame);
    resize(kDesignSize);
    // The 654 px picture and the vertical scroll bar fit the frame's width: it never scrolls sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Image1 is sized to its picture and drawn at its own size.
    m_image1 = new QLabel;
    m_image1->setObjectName(QStringLiteral("Image1"));
    const QPixmap picture = loadPixmap(Picture::Remarks);
    m_image1->setPixmap(picture);
    m_image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_image1->setFixedSize(picture.size());
    setWidget(m_image1);
}
