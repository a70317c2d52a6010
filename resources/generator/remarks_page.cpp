// The remarks page (TFrame24): background for designing the stages before the output stage and matching
// them to it. One tall black-on-white page; it ends with a rule on row 2451 and is white below.

#include "canvas.h"
#include "page_writer.h"
#include "pictures.h"
#include "resources/picture_table.h"
#include "symbols.h"

namespace {

constexpr qreal kBody = 14;
constexpr qreal kLeft = 24;
constexpr qreal kRight = 630;

void frame(Canvas &c, const QRectF &r)
{
    QPainter &p = c.p();
    p.save();
    p.setPen(QPen(c.ink(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.restore();
}

void arrow(Canvas &c, QPointF from, QPointF to)
{
    c.line(from.x(), from.y(), to.x(), to.y(), 1);
    c.arrowHead(to, from, 8, 3.5);
}

// Input U0, two resistance-coupled stages, the phase inverter, the output stage, the output transformer and
// the loudspeaker, with the feedback divider from the output back to the second stage.
qreal blockDiagram(Canvas &c, qreal top)
{
    const qreal h = 52;
    const qreal y = top + 24;
    const qreal mid = y + h / 2;
    struct Block {
        qreal x, w;
        QString text;
    };
    const Block blocks[] = {
        {48, 82, QStringLiteral("Каскад 1<br>(реостат-<br>ний)")},
        {160, 82, QStringLiteral("Каскад 2<br>(реостат-<br>ний)")},
        {272, 82, QStringLiteral("Каскад 3<br>(фазо-<br>інвертор)")},
        {402, 80, QStringLiteral("Вихідний<br>каскад")},
        {502, 74, QStringLiteral("Вихідний<br>транс-<br>форматор")},
    };
    for (const Block &b : blocks) {
        frame(c, QRectF(b.x, y, b.w, h));
        c.paragraph(b.x, y + 4, b.w, b.text, 11, Qt::AlignHCenter);
    }
    terminal(c, QPointF(kLeft + 2, mid));
    arrow(c, QPointF(kLeft + 5, mid), QPointF(48, mid));
    c.label(QPointF(kLeft + 14, mid - 4), QStringLiteral("U<sub>0</sub>"), 12, Qt::AlignHCenter | Qt::AlignBottom);
    arrow(c, QPointF(130, mid), QPointF(160, mid));
    c.label(QPointF(145, mid - 4), QStringLiteral("U<sub>1</sub>"), 12, Qt::AlignHCenter | Qt::AlignBottom);
    arrow(c, QPointF(242, mid), QPointF(272, mid));
    c.label(QPointF(257, mid - 4), QStringLiteral("U<sub>2</sub>"), 12, Qt::AlignHCenter | Qt::AlignBottom);
    // two outputs of opposite phase
    arrow(c, QPointF(354, mid - 10), QPointF(402, mid - 10));
    arrow(c, QPointF(354, mid + 10), QPointF(402, mid + 10));
    c.label(QPointF(378, y - 4), QStringLiteral("U<sub>3</sub> = −U<sub>c</sub>"), 12,
            Qt::AlignHCenter | Qt::AlignBottom);
    arrow(c, QPointF(482, mid), QPointF(502, mid));
    wire(c, {QPointF(576, mid), QPointF(592, mid)});
    loudspeaker(c, QPointF(592, mid - 8));
    // feedback: from the output through the divider R1, R2 back to stage 2
    const qreal fb = y + h + 40;
    c.dot(QPointF(584, mid));
    wire(c, {QPointF(584, mid), QPointF(584, fb), QPointF(440, fb)});
    resistor(c, QPointF(440, fb), QPointF(380, fb), 30, 10);
    c.label(QPointF(410, fb - 8), QStringLiteral("R<sub>2</sub>"), 12, Qt::AlignHCenter | Qt::AlignBottom);
    c.dot(QPointF(370, fb));
    wire(c, {QPointF(380, fb), QPointF(201, fb)});
    arrow(c, QPointF(201, fb), QPointF(201, y + h));
    resistor(c, QPointF(370, fb), QPointF(370, fb + 46), 26, 10);
    ground(c, QPointF(370, fb + 46));
    c.label(QPointF(379, fb + 23), QStringLiteral("R<sub>1</sub>"), 12, Qt::AlignLeft | Qt::AlignVCenter);
    c.label(QPointF(212, fb + 6), QStringLiteral("β · U<sub>вих</sub>"), 12, Qt::AlignLeft | Qt::AlignTop);
    c.label(QPointF(470, fb + 14), QStringLiteral("1 + βK = n"), 14, Qt::AlignLeft | Qt::AlignTop);
    return fb + 70 - top;
}

// A resistance-coupled pentode stage with its coupling to the next stage.
qreal resistanceStage(Canvas &c, qreal top)
{
    const qreal rail = top + 24;
    const qreal gnd = top + 262;
    const QPointF v(230, top + 160);
    const PentodePins t = pentode(c, v);
    c.label(v + QPointF(22, -22), QStringLiteral("Л"), 13, Qt::AlignLeft | Qt::AlignBottom);
    wire(c, {QPointF(120, rail), QPointF(430, rail)});
    supply(c, QPointF(433, rail), QStringLiteral("+E<sub>a</sub>"), false, 13);
    // anode resistor and coupling to the next grid
    resistor(c, QPointF(v.x(), rail), QPointF(v.x(), top + 104), 30, 10);
    c.dot(QPointF(v.x(), rail));
    c.label(QPointF(v.x() + 9, top + 64), QStringLiteral("R<sub>a</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    wire(c, {QPointF(v.x(), top + 104), t.anode});
    c.dot(QPointF(v.x(), top + 110));
    capacitor(c, QPointF(v.x(), top + 110), QPointF(330, top + 110), false, 20, 6);
    c.label(QPointF(280, top + 96), QStringLiteral("C<sub>c</sub>"), 13, Qt::AlignHCenter | Qt::AlignBottom);
    wire(c, {QPointF(330, top + 110), QPointF(520, top + 110)});
    terminal(c, QPointF(523, top + 110));
    c.label(QPointF(530, top + 110), QStringLiteral("до сітки<br>наступної<br>лампи"), 12,
            Qt::AlignLeft | Qt::AlignVCenter);
    c.dot(QPointF(360, top + 110));
    resistor(c, QPointF(360, top + 110), QPointF(360, gnd), 30, 10);
    c.label(QPointF(369, top + 186), QStringLiteral("R<sub>c</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    // stray capacitance, drawn dashed
    c.dot(QPointF(440, top + 110));
    c.dashed(440, top + 110, 440, top + 182);
    capacitor(c, QPointF(440, top + 182), QPointF(440, top + 194), false, 20, 6);
    c.dashed(440, top + 194, 440, gnd);
    c.label(QPointF(454, top + 188), QStringLiteral("C<sub>0</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    // screen grid resistor with its capacitor
    c.dot(QPointF(150, rail));
    const qreal screenNode = top + 118;
    resistor(c, QPointF(150, rail), QPointF(150, screenNode), 30, 10);
    c.label(QPointF(141, top + 72), QStringLiteral("R<sub>ек</sub>"), 13, Qt::AlignRight | Qt::AlignVCenter);
    wire(c, {QPointF(150, screenNode), QPointF(150, t.grid2.y()), t.grid2});
    c.dot(QPointF(150, screenNode));
    wire(c, {QPointF(150, screenNode), QPointF(40, screenNode)});
    capacitor(c, QPointF(40, screenNode), QPointF(40, gnd), false, 20, 6);
    c.label(QPointF(52, top + 214), QStringLiteral("C<sub>ек</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    // input to the first grid
    terminal(c, QPointF(70, t.grid1.y()));
    wire(c, {QPointF(73, t.grid1.y()), t.grid1});
    c.label(QPointF(66, t.grid1.y() + 6), QStringLiteral("U<sub>вх</sub>"), 13, Qt::AlignLeft | Qt::AlignTop);
    // cathode resistor and capacitor
    wire(c, {t.cathode, QPointF(v.x(), top + 200)});
    c.dot(QPointF(v.x(), top + 200));
    resistor(c, QPointF(v.x(), top + 200), QPointF(v.x(), gnd), 26, 10);
    c.label(QPointF(v.x() - 9, top + 232), QStringLiteral("R<sub>км</sub>"), 13, Qt::AlignRight | Qt::AlignVCenter);
    wire(c, {QPointF(v.x(), top + 200), QPointF(280, top + 200)});
    capacitor(c, QPointF(280, top + 200), QPointF(280, gnd), true, 20, 6);
    c.label(QPointF(292, top + 232), QStringLiteral("C<sub>км</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    wire(c, {QPointF(40, gnd), QPointF(480, gnd)});
    ground(c, QPointF(40, gnd));
    return gnd + 24 - top;
}

// The phase inverter: two tubes, two anode resistors, two coupling capacitors and the divider R1, R2.
qreal phaseInverter(Canvas &c, qreal top)
{
    const QPointF v1(200, top + 120);
    const QPointF v2(200, top + 330);
    const TriodePins t1 = triode(c, v1, false, 19);
    const TriodePins t2 = triode(c, v2, true, 19);
    c.label(v1 + QPointF(-22, -22), QStringLiteral("Л1"), 13, Qt::AlignRight | Qt::AlignBottom);
    c.label(v2 + QPointF(16, 14), QStringLiteral("Л2"), 13, Qt::AlignLeft | Qt::AlignTop);

    // first tube: input, anode resistor, coupling to the grid of the first output tube
    terminal(c, QPointF(70, v1.y()));
    wire(c, {QPointF(73, v1.y()), t1.grid});
    c.label(QPointF(66, v1.y() - 8), QStringLiteral("U<sub>вх</sub>"), 13, Qt::AlignLeft | Qt::AlignBottom);
    supply(c, QPointF(v1.x(), top + 12), QStringLiteral("+E<sub>a</sub>"), false, 13);
    resistor(c, QPointF(v1.x(), top + 15), QPointF(v1.x(), top + 76), 30, 10);
    c.label(QPointF(v1.x() - 9, top + 46), QStringLiteral("R<sub>a</sub>"), 13, Qt::AlignRight | Qt::AlignVCenter);
    wire(c, {QPointF(v1.x(), top + 76), t1.anode});
    c.dot(QPointF(v1.x(), top + 82));
    capacitor(c, QPointF(v1.x(), top + 82), QPointF(330, top + 82), false, 20, 6);
    c.label(QPointF(265, top + 68), QStringLiteral("C<sub>c</sub>"), 13, Qt::AlignHCenter | Qt::AlignBottom);
    wire(c, {QPointF(330, top + 82), QPointF(470, top + 82)});
    terminal(c, QPointF(473, top + 82));
    c.label(QPointF(480, top + 82), QStringLiteral("до сітки першої<br>вихідної лампи"), 12,
            Qt::AlignLeft | Qt::AlignVCenter);
    resistor(c, t1.cathode, t1.cathode + QPointF(0, 36), 20, 8);
    ground(c, t1.cathode + QPointF(0, 36));
    c.label(t1.cathode + QPointF(8, 18), QStringLiteral("R<sub>k</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);

    // the divider R1 over R2 is the grid resistor Rc of the first output tube; its tap drives the second tube
    c.dot(QPointF(380, top + 82));
    resistor(c, QPointF(380, top + 82), QPointF(380, top + 170), 34, 10);
    c.label(QPointF(389, top + 126), QStringLiteral("R<sub>1</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    c.dot(QPointF(380, top + 170));
    resistor(c, QPointF(380, top + 170), QPointF(380, top + 226), 26, 10);
    c.label(QPointF(389, top + 198), QStringLiteral("R<sub>2</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    ground(c, QPointF(380, top + 226));
    c.label(QPointF(420, top + 150), QStringLiteral("R<sub>1</sub> + R<sub>2</sub> = R<sub>c</sub>"), 13,
            Qt::AlignLeft | Qt::AlignVCenter);
    wire(c, {QPointF(380, top + 170), QPointF(290, top + 170), QPointF(290, v2.y()), t2.grid});

    // second tube: its output goes to the grid of the second output tube, which has its own Rc
    supply(c, QPointF(v2.x(), top + 226), QStringLiteral("+E<sub>a</sub>"), false, 13);
    resistor(c, QPointF(v2.x(), top + 229), QPointF(v2.x(), top + 286), 30, 10);
    c.label(QPointF(v2.x() + 9, top + 256), QStringLiteral("R<sub>a</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    wire(c, {QPointF(v2.x(), top + 286), t2.anode});
    c.dot(QPointF(v2.x(), top + 292));
    capacitor(c, QPointF(v2.x(), top + 292), QPointF(130, top + 292), false, 20, 6);
    c.label(QPointF(165, top + 278), QStringLiteral("C<sub>c</sub>"), 13, Qt::AlignHCenter | Qt::AlignBottom);
    wire(c, {QPointF(130, top + 292), QPointF(60, top + 292)});
    terminal(c, QPointF(57, top + 292));
    c.label(QPointF(24, top + 280), QStringLiteral("до сітки другої<br>вихідної лампи"), 12,
            Qt::AlignLeft | Qt::AlignBottom);
    c.dot(QPointF(100, top + 292));
    resistor(c, QPointF(100, top + 292), QPointF(100, top + 370), 30, 10);
    ground(c, QPointF(100, top + 370));
    c.label(QPointF(109, top + 340), QStringLiteral("R<sub>c</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    resistor(c, t2.cathode, t2.cathode + QPointF(0, 36), 20, 8);
    ground(c, t2.cathode + QPointF(0, 36));
    c.label(t2.cathode + QPointF(8, 18), QStringLiteral("R<sub>k</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    return 420;
}

// The output transformer's secondary with the points a and b and the feedback divider.
qreal feedbackSketch(Canvas &c, qreal top)
{
    const qreal x = 170;
    const qreal a = top + 30;
    const qreal b = top + 140;
    winding(c, QPointF(120, a + 6), QPointF(120, b - 6), 6, +1);
    coreLines(c, QPointF(145, a), QPointF(145, b), 4);
    winding(c, QPointF(x, a), QPointF(x, b), 6, -1);
    c.label(QPointF(112, (a + b) / 2), QStringLiteral("від<br>вихідних<br>ламп"), 12,
            Qt::AlignRight | Qt::AlignVCenter);
    c.label(QPointF(x + 6, a - 4), QStringLiteral("<b>a</b>"), 15, Qt::AlignLeft | Qt::AlignBottom);
    c.label(QPointF(x + 6, b + 4), QStringLiteral("<b>b</b>"), 15, Qt::AlignLeft | Qt::AlignTop);
    // loudspeaker across the secondary
    wire(c, {QPointF(x, a), QPointF(380, a)});
    c.dot(QPointF(240, a));
    wire(c, {QPointF(240, a), QPointF(240, top + 70), QPointF(262, top + 70)});
    wire(c, {QPointF(x, b), QPointF(240, b), QPointF(240, top + 86), QPointF(262, top + 86)});
    loudspeaker(c, QPointF(262, top + 70));
    c.dot(QPointF(205, b));
    ground(c, QPointF(205, b));
    // divider R2 over R1; the tap goes to the cathode circuit of stage 2
    resistor(c, QPointF(380, a), QPointF(380, top + 96), 30, 10);
    c.label(QPointF(389, top + 63), QStringLiteral("R<sub>2</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    c.dot(QPointF(380, top + 100));
    wire(c, {QPointF(380, top + 96), QPointF(380, top + 100), QPointF(470, top + 100)});
    terminal(c, QPointF(473, top + 100));
    c.label(QPointF(480, top + 100), QStringLiteral("до кола катода<br>каскаду 2"), 12,
            Qt::AlignLeft | Qt::AlignVCenter);
    resistor(c, QPointF(380, top + 100), QPointF(380, top + 160), 30, 10);
    ground(c, QPointF(380, top + 160));
    c.label(QPointF(389, top + 132), QStringLiteral("R<sub>1</sub>"), 13, Qt::AlignLeft | Qt::AlignVCenter);
    return 190;
}

} // namespace

QImage renderRemarksPage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    Canvas c(image, true);
    PageWriter w(c, kLeft, kRight, 14, kBody);

    w.heading(QStringLiteral("Зауваження"), 20);
    w.skip(6);
    w.para(QStringLiteral("Програма розраховує вихідний каскад двотактного лампового підсилювача потужності. "
                          "На цій сторінці зібрано відомості, потрібні для проектування попередніх каскадів "
                          "підсилювача та їх узгодження з вихідним каскадом. В наступних версіях програми "
                          "передбачається розрахунок і цих каскадів."));
    w.para(QStringLiteral("Спочатку обов'язково розраховують вихідний каскад: тоді відома амплітуда вхідної "
                          "напруги, яка доводить його до повної вихідної потужності P<sub>вих</sub>, і від неї "
                          "йдуть до входу підсилювача."));
    w.skip(14);

    w.heading(QStringLiteral("Блок-схема підсилювача"), 16);
    w.skip(blockDiagram(c, w.y()));
    w.para(QStringLiteral("Каскади 1 і 2 — реостатні (резисторні) підсилювачі з виходами U<sub>1</sub> і "
                          "U<sub>2</sub>; каскад 3 — фазоінвертор, який дає дві напруги протилежної фази "
                          "U<sub>3</sub> = −U<sub>c</sub> для двох плечей вихідного каскаду. Дільник R<sub>1</sub>, "
                          "R<sub>2</sub> подає частину вихідної напруги назад на каскад 2 (негативний зворотний "
                          "зв'язок); глибина зв'язку n = 1 + βK."));
    w.skip(36);

    w.heading(QStringLiteral("Реостатний каскад"), 16);
    w.skip(resistanceStage(c, w.y()));
    w.para(QStringLiteral("Коефіцієнт підсилення каскаду (μ — статичний коефіцієнт підсилення лампи, "
                          "R<sub>i</sub> — її внутрішній опір):"));
    const qreal f1 = w.y();
    c.formula(60, f1 + 24, {txt(QStringLiteral("K = μ · α,"))}, 15);
    c.formula(
        230, f1 + 24,
        {txt(QStringLiteral("α = ")), frac(QStringLiteral("1"), QStringLiteral("1 + R<sub>i</sub>/R<sub>a</sub> + "
                                                                               "R<sub>i</sub>/R<sub>c</sub>"))},
        15);
    w.moveTo(f1 + 50);
    w.para(QStringLiteral("Анодний опір беруть R<sub>a</sub> = (0,15–0,2) · R<sub>i</sub>, опір витоку сітки "
                          "наступної лампи R<sub>c</sub> — у кілька разів більший за R<sub>a</sub>."));
    w.para(QStringLiteral("Щоб на верхній частоті f<sub>в</sub> підсилення спадало не більше ніж на 5 %, "
                          "повинна виконуватись умова"));
    w.formula({txt(QStringLiteral("20 · α · f<sub>в</sub> · C<sub>0</sub> · R<sub>i</sub> &lt; 1"))}, QString(), 26,
              160, 15);
    w.para(QStringLiteral("(f<sub>в</sub> — в герцах, C<sub>0</sub> — у фарадах, R<sub>i</sub> — в омах), де "
                          "C<sub>0</sub> — сума ємності монтажу, вихідної ємності лампи і вхідної ємності "
                          "наступного каскаду. Для нижньої частоти f<sub>н</sub> розділова ємність:"));
    w.formula({txt(QStringLiteral("C<sub>c</sub> = ")),
               frac(QStringLiteral("0,5"), QStringLiteral("f<sub>н</sub> · R<sub>c</sub>"))},
              QString(), 40, 160, 15);
    w.skip(36);

    w.heading(QStringLiteral("Фазоінверсний каскад"), 16);
    w.skip(phaseInverter(c, w.y()));
    w.para(QStringLiteral("Лампа Л1 підсилює вхідну напругу і через C<sub>c</sub> подає її на сітку першої "
                          "вихідної лампи. Опір витоку цієї сітки R<sub>c</sub> складено з R<sub>1</sub> і "
                          "R<sub>2</sub>; з R<sub>2</sub> знімають у K разів меншу напругу на сітку Л2, яка "
                          "повертає її фазу і живить другу вихідну лампу. Деталі каскаду розраховують так "
                          "само, як для реостатного каскаду (K — його коефіцієнт підсилення), а дільник — так:"));
    const qreal f2 = w.y();
    c.formula(80, f2 + 26,
              {txt(QStringLiteral("R<sub>2</sub> = ")), frac(QStringLiteral("R<sub>c</sub>"), QStringLiteral("K"))},
              15);
    c.formula(300, f2 + 26, {txt(QStringLiteral("R<sub>1</sub> = R<sub>c</sub> − R<sub>2</sub>"))}, 15);
    w.moveTo(f2 + 56);
    w.skip(36);

    w.heading(QStringLiteral("Негативний зворотний зв'язок"), 16);
    w.skip(feedbackSketch(c, w.y()));
    w.para(QStringLiteral("Зворотний зв'язок зменшує підсилення і спотворення в n разів:"));
    const qreal f3 = w.y();
    c.formula(80, f3 + 26, {txt(QStringLiteral("1 + β · K = n,"))}, 15);
    c.formula(300, f3 + 26,
              {txt(QStringLiteral("β = ")),
               frac(QStringLiteral("R<sub>1</sub>"), QStringLiteral("R<sub>1</sub> + R<sub>2</sub>"))},
              15);
    w.moveTo(f3 + 56);
    w.para(QStringLiteral("Напругу зворотного зв'язку знімають з однієї з точок <b>a</b>, <b>b</b> вторинної "
                          "обмотки вихідного трансформатора. Яку з них подати на дільник, а яку заземлити, "
                          "знаходять дослідом: при неправильному підключенні зв'язок стає позитивним і дає "
                          "протилежний ефект (підсилення зростає, можливе самозбудження)."));
    w.para(QStringLiteral("Каскади, охоплені зворотним зв'язком, повинні мати в n разів більше підсилення. "
                          "Загальний коефіцієнт підсилення і загальні нелінійні спотворення:"));
    w.formula({txt(QStringLiteral("K = K<sub>1</sub> · ")), frac(QStringLiteral("K<sub>2</sub>"), QStringLiteral("n")),
               txt(QStringLiteral(" · K<sub>3</sub> · K<sub>вих</sub>"))},
              QString(), 42, 120, 15);
    w.formula({txt(QStringLiteral("γ = γ<sub>1</sub> + ")), frac(QStringLiteral("γ<sub>2</sub>"), QStringLiteral("n")),
               txt(QStringLiteral(" + ")), frac(QStringLiteral("γ<sub>3</sub>"), QStringLiteral("n")),
               txt(QStringLiteral(" + ")), frac(QStringLiteral("γ<sub>вих</sub>"), QStringLiteral("n"))},
              QString(), 42, 120, 15);
    w.para(QStringLiteral("де K<sub>1</sub>, K<sub>2</sub>, K<sub>3</sub>, K<sub>вих</sub> і γ<sub>1</sub>, "
                          "γ<sub>2</sub>, γ<sub>3</sub>, γ<sub>вих</sub> — коефіцієнти підсилення і нелінійних "
                          "спотворень каскадів 1, 2, 3 і вихідного каскаду без зворотного зв'язку."));

    // the closing rule: the page's last drawn rows
    c.line(kLeft, kRemarksLastDrawnRow - 1, kRight, kRemarksLastDrawnRow - 1, 1);
    c.line(kLeft, kRemarksLastDrawnRow, kRight, kRemarksLastDrawnRow, 1);
    return image;
}
