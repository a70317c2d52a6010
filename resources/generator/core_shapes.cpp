// The two core shapes of the transformer window's help, with the dimensions a, b, y, h that the
// transformer window asks for. Each drawing stays inside the box the window gives it (329 x 229 and
// 326 x 229); the rest of the picture is white.

#include "canvas.h"
#include "pictures.h"

namespace {

constexpr qreal kLine = 1.6;

void outline(Canvas &c, const QRectF &r, QColor fill = QColor(0xF4, 0xF4, 0xF4))
{
    QPainter &p = c.p();
    p.save();
    p.setPen(QPen(Qt::black, kLine));
    p.setBrush(fill);
    p.drawRect(r);
    p.restore();
}

void window(Canvas &c, const QRectF &r)
{
    outline(c, r, Qt::white);
}

// A dimension between two points with arrows at both ends and its letter beside the middle.
void dimension(Canvas &c, QPointF a, QPointF b, const QString &letter, QPointF letterOffset)
{
    c.line(a.x(), a.y(), b.x(), b.y(), 1);
    c.arrowHead(a, b, 8, 3);
    c.arrowHead(b, a, 8, 3);
    c.label((a + b) / 2 + letterOffset, QStringLiteral("<i><b>") + letter + QStringLiteral("</b></i>"), 18,
            Qt::AlignCenter);
}

// Thin extension line for a dimension.
void extension(Canvas &c, qreal x1, qreal y1, qreal x2, qreal y2)
{
    c.line(x1, y1, x2, y2, 0.8);
}

// Side view of the stack: laminations seen edge-on, thickness b.
void stack(Canvas &c, const QRectF &r)
{
    outline(c, r);
    for (qreal x = r.left() + 5; x < r.right() - 2; x += 5)
        c.line(x, r.top() + 1, x, r.bottom() - 1, 0.6);
}

} // namespace

QImage renderCoreShapeE(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    Canvas c(image, false);
    // front view: an E of plates with its closing bar below
    const qreal left = 34;
    const qreal top = 40;
    const qreal legA = 40;  // centre leg a
    const qreal side = 20;  // outer legs and yoke, a / 2
    const qreal winY = 38;  // window width y
    const qreal winH = 100; // window height h
    const qreal width = 2 * side + 2 * winY + legA;
    const qreal eHeight = side + winH;
    outline(c, QRectF(left, top, width, eHeight));
    const QRectF leftWindow(left + side, top + side, winY, winH);
    const QRectF rightWindow(left + side + winY + legA, top + side, winY, winH);
    window(c, leftWindow);
    window(c, rightWindow);
    // the closing bar, a small gap below the E
    outline(c, QRectF(left, top + eHeight + 2, width, side));
    // the joint between E and bar is white: redraw the windows' lower edges open
    c.p().fillRect(QRectF(leftWindow.left() + 1, leftWindow.bottom() - 1, winY - 2, 3), Qt::white);
    c.p().fillRect(QRectF(rightWindow.left() + 1, rightWindow.bottom() - 1, winY - 2, 3), Qt::white);

    // a: width of the centre leg, above the core
    const qreal legLeft = left + side + winY;
    extension(c, legLeft, top - 4, legLeft, top - 22);
    extension(c, legLeft + legA, top - 4, legLeft + legA, top - 22);
    dimension(c, QPointF(legLeft, top - 16), QPointF(legLeft + legA, top - 16), QStringLiteral("a"), QPointF(0, -12));
    // y: window width, across the left window
    dimension(c, QPointF(leftWindow.left(), leftWindow.center().y()),
              QPointF(leftWindow.right(), leftWindow.center().y()), QStringLiteral("y"), QPointF(0, -13));
    // h: window height, inside the right window
    dimension(c, QPointF(rightWindow.center().x(), rightWindow.top()),
              QPointF(rightWindow.center().x(), rightWindow.bottom()), QStringLiteral("h"), QPointF(11, 0));

    // side view with the stack thickness b
    const QRectF side_view(left + width + 50, top, 56, eHeight + 2 + side);
    stack(c, side_view);
    extension(c, side_view.left(), side_view.bottom() + 4, side_view.left(), side_view.bottom() + 24);
    extension(c, side_view.right(), side_view.bottom() + 4, side_view.right(), side_view.bottom() + 24);
    dimension(c, QPointF(side_view.left(), side_view.bottom() + 18),
              QPointF(side_view.right(), side_view.bottom() + 18), QStringLiteral("b"), QPointF(0, 12));
    c.label(QPointF(left + width / 2, top + eHeight + side + 30), QStringLiteral("Ш-пластини і замикаюча пластина"), 12,
            Qt::AlignHCenter | Qt::AlignTop);
    c.label(QPointF(side_view.center().x(), top - 10), QStringLiteral("пакет"), 12, Qt::AlignHCenter | Qt::AlignBottom);
    return image;
}

QImage renderCoreShapeLU(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    Canvas c(image, false);
    // front view: a U of plates (or two L plates) closed by a bar
    const qreal left = 40;
    const qreal top = 48;
    const qreal legA = 30;  // leg width a
    const qreal winY = 64;  // window width y
    const qreal winH = 100; // window height h
    const qreal width = 2 * legA + winY;
    const qreal uHeight = legA + winH;
    outline(c, QRectF(left, top, width, uHeight));
    const QRectF win(left + legA, top + legA, winY, winH);
    window(c, win);
    outline(c, QRectF(left, top + uHeight + 2, width, legA));
    c.p().fillRect(QRectF(win.left() + 1, win.bottom() - 1, winY - 2, 3), Qt::white);
    // where two L plates meet
    c.dashed(left + width / 2, top + 1, left + width / 2, top + legA - 1, 1);

    // a: width of the right leg, above the core
    const qreal legLeft = left + legA + winY;
    extension(c, legLeft, top - 4, legLeft, top - 22);
    extension(c, legLeft + legA, top - 4, legLeft + legA, top - 22);
    dimension(c, QPointF(legLeft, top - 16), QPointF(legLeft + legA, top - 16), QStringLiteral("a"), QPointF(0, -12));
    // y and h inside the window
    dimension(c, QPointF(win.left(), win.top() + 28), QPointF(win.right(), win.top() + 28), QStringLiteral("y"),
              QPointF(-16, -11));
    dimension(c, QPointF(win.center().x(), win.top()), QPointF(win.center().x(), win.bottom()), QStringLiteral("h"),
              QPointF(11, 16));

    // side view with b
    const QRectF side_view(left + width + 46, top, 50, uHeight + 2 + legA);
    stack(c, side_view);
    extension(c, side_view.left(), top - 4, side_view.left(), top - 22);
    extension(c, side_view.right(), top - 4, side_view.right(), top - 22);
    dimension(c, QPointF(side_view.left(), top - 16), QPointF(side_view.right(), top - 16), QStringLiteral("b"),
              QPointF(0, -12));
    return image;
}
