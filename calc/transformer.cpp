#include "calc/transformer.h"

#include "calc/calc_error.h"
#include "calc/messages.h"
#include "calc/number_format.h"
#include "calc/text_to_number.h"

namespace {

using ext::Real;

constexpr Real kDistortionBase = 0.008L;
constexpr Real kL1Factor = 0.21L;
constexpr Real kLsFactor = 0.12L;
constexpr Real kPi = 3.14L; // the method's own value, not pi
constexpr Real kWireFactor = 0.015L;
constexpr Real kMinWireFactor = 0.26L; // mm per square root of an ampere

// Rounds a stored field to `decimals` places in two stores: times 10^k, then rounded / 10^k.
void roundField(double &field, int decimals)
{
    Real scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    field = ext::store(ext::mul(field, scale));
    field = ext::store(ext::div(static_cast<Real>(ext::round(field)), scale));
}

class TransformerCalculation {
public:
    TransformerCalculation(const TransformerInput &input, TStageData &stage) : m_in(input), m_s(stage) {}

    TransformerOutcome run()
    {
        TStageData &s = m_s;
        s.CoreA = read(0);
        s.CoreB = read(1);
        if (ext::mul(s.CoreA, s.CoreB) == 0)
            return coreTooSmall();
        // The available core must exceed 85 % of the required cross-section.
        const Real required = textToNumber(m_in.requiredArea, m_in.decimalSeparator);
        if (!(ext::mul(s.CoreA, s.CoreB) > ext::sub(required, ext::mul(required, kCoreAreaTolerance))))
            return coreTooSmall();

        s.CoreY = read(2);
        s.CoreH = read(3);
        s.Iz = read(4);
        s.KkdTr = ext::store(ext::div(textToNumber(m_in.edits[5], m_in.decimalSeparator), 100));

        // Anode-to-anode load of the push-pull stage, Ohm.
        s.Raa = ext::store(
            ext::div(ext::mul(ext::sub(s.Ea, s.UaMin), 4), ext::mul(ext::div(ext::sub(s.IaMax, s.IaMin), 1000), s.M)));
        // Nonlinear distortion, %.
        const Real q = ext::div(ext::sub(ext::mul(2, s.Iz), s.IaMax), ext::add(s.Iz, s.IaMax));
        s.Kd = ext::store(ext::mul(ext::mul(ext::sqrt(ext::add(ext::mul(q, q), kDistortionBase)), 0.5L), 100));
        // Primary inductance for the lower band edge, H.
        s.L1 = ext::store(ext::div(ext::mul(kL1Factor, s.Raa), s.Flow));
        // Leakage inductance for the upper band edge, H.
        s.Ls = ext::store(ext::mul(ext::div(ext::add(s.Raa, s.Ri), s.Fhigh), kLsFactor));
        s.Sigma = ext::store(ext::div(s.Ls, s.L1));
        // Turns ratio that matches the load to Raa.
        s.Ktr = ext::store(ext::sqrt(ext::div(s.Raa, s.Rn)));

        const Real sides = ext::mul(ext::add(s.CoreY, s.CoreH), 2);
        const Real frame = ext::mul(ext::add(s.CoreA, s.CoreB), 2);
        if (m_in.core == CoreType::ShShaped) {
            s.Lm = ext::store(ext::add(sides, ext::mul(ext::div(s.CoreA, 2), kPi)));
            s.Lw = ext::store(ext::add(frame, ext::mul(kPi, s.CoreY)));
        } else {
            s.Lm = ext::store(ext::add(sides, ext::mul(kPi, s.CoreA)));
            s.Lw = ext::store(ext::add(frame, ext::mul(ext::div(s.CoreY, 2), kPi)));
        }

        // Primary turns.
        s.N1 = ext::store(ext::mul(ext::sqrt(ext::div(ext::mul(s.L1, s.Lm), ext::mul(s.CoreA, s.CoreB))), 450));
        s.N2 = ext::store(ext::div(s.N1, s.Ktr));
        // Primary winding resistance that the efficiency allows, Ohm.
        s.Rw = ext::store(ext::mul(ext::div(ext::sub(1, s.KkdTr), s.KkdTr), ext::div(s.Raa, 2)));
        // Wire diameters, mm.
        s.D1 = ext::store(ext::mul(ext::sqrt(ext::div(ext::mul(s.N1, s.Lw), s.Rw)), kWireFactor));
        s.D2 = ext::store(ext::mul(ext::sqrt(s.Ktr), s.D1));

        // The primary wire must carry the maximum anode current.
        if (ext::mul(kMinWireFactor, ext::sqrt(ext::div(s.IaMax, 1000))) > s.D1) {
            m_ui.setText(TransformerText::Message, msg::kTransformerUnsuitable);
            m_ui.beep();
            return TransformerOutcome::Unsuitable;
        }

        roundField(s.D2, 3);
        roundField(s.D1, 3);
        roundField(s.Ktr, 2);
        // Cathode bias resistor, whole tens of ohms; the sign of the bias does not matter.
        s.Rk = ext::store(ext::div(s.Uc1, ext::div(s.IaNorm, 1000)));
        s.Rk = ext::store(ext::sqrt(ext::mul(s.Rk, s.Rk)));
        s.Rk = ext::store(static_cast<Real>(ext::mulInt(ext::round(ext::div(s.Rk, 10)), 10)));
        roundField(s.Sigma, 5);
        roundField(s.L1, 3);
        roundField(s.Ls, 4);
        roundField(s.Kd, 3);

        m_texts = resultTexts(s, m_in.decimalSeparator);
        m_ui.handOver(UiEffect::Kind::ShowResults);
        for (const ResultFigureInfo &figure : kResultFigures)
            m_ui.setText(figure.figure, m_texts.*figure.text);
        m_ui.handOver(UiEffect::Kind::HideTransformer);
        return TransformerOutcome::Done;
    }

    UiEffectLog &ui() { return m_ui; }
    const TransformerTexts &texts() const { return m_texts; }

private:
    double read(int field) { return ext::store(textToNumber(m_in.edits[field], m_in.decimalSeparator)); }

    TransformerOutcome coreTooSmall()
    {
        m_ui.beep();
        m_ui.setText(TransformerText::Message, msg::kCoreTooSmall);
        return TransformerOutcome::CoreTooSmall;
    }

    const TransformerInput &m_in;
    TStageData &m_s;
    UiEffectLog m_ui;
    TransformerTexts m_texts;
};

} // namespace

std::string_view outcomeName(TransformerOutcome outcome)
{
    switch (outcome) {
    case TransformerOutcome::CoreTooSmall:
        return "small";
    case TransformerOutcome::Unsuitable:
        return "unsuitable";
    case TransformerOutcome::Error:
        return "error";
    case TransformerOutcome::Done:
        return "done";
    }
    return "error";
}

TransformerTexts resultTexts(const TStageData &s, char sep)
{
    return {integerText(s.N1, sep),   integerText(s.N2, sep),    formatGeneral(s.D1, sep),    formatGeneral(s.D2, sep),
            formatGeneral(s.L1, sep), formatGeneral(s.Ls, sep),  formatGeneral(s.Sigma, sep), formatGeneral(s.Kd, sep),
            integerText(s.Raa, sep),  formatGeneral(s.Ktr, sep), formatGeneral(s.Rk, sep)};
}

TransformerResult runTransformerCalculation(const TransformerInput &input, TStageData &stage)
{
    TransformerResult result;
    TransformerCalculation calculation(input, stage);
    try {
        result.outcome = calculation.run();
        if (result.outcome == TransformerOutcome::Done)
            result.texts = calculation.texts();
    } catch (const CalcError &e) {
        // The transformer window beeps after its error box is closed.
        calculation.ui().errorBox(msg::kFieldError);
        calculation.ui().beep();
        result.outcome = TransformerOutcome::Error;
        result.error = e.what();
    }
    result.effects = calculation.ui().take();
    return result;
}
