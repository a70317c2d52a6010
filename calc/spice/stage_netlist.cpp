#include "calc/spice/stage_netlist.h"

#include "calc/spice/ideal_transformer.h"
#include "calc/spice/spice_number.h"
#include "calc/spice/stage_description.h"
#include "calc/spice/transformer_netlist.h"
#include "calc/spice/tube_subcircuit.h"
#include "calc/winding/taps.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace spice {

namespace {

using tube::ConnectionKind;

StageOutcome refused(StageRefusal why)
{
    StageOutcome out;
    out.refusal = why;
    return out;
}

// A time for the analyses' lines: twelve digits, so that 18 periods of 1 ms read 0.018.
std::string timeNumber(double seconds)
{
    return roundedNumber(seconds, 12);
}

std::string element(const std::string &name, const std::string &a, const std::string &b, double value)
{
    return name + " " + a + " " + b + " " + exactNumber(value) + "\n";
}

// One tube of arm `arm` ("a" or "b"), number `index` from 1.
struct TubeNodes {
    std::string name;    // "XA1"
    std::string cathode; // "k_a1", or "0" in fixed bias
};

TubeNodes tubeNodes(const std::string &arm, int index, bool cathodeBias)
{
    const std::string number = std::to_string(index);
    TubeNodes t;
    t.name = "X" + std::string(1, static_cast<char>(arm[0] - 'a' + 'A')) + number;
    t.cathode = cathodeBias ? "k_" + arm + number : "0";
    return t;
}

// The node of each pin of the design's transformer in the stage: the primary's and the secondary's
// own, the screen taps, every other tap of the secondary on a node of its own.
std::string stageNode(std::string_view pin)
{
    if (pin == "ct")
        return "bplus";
    if (pin == "sec_hot")
        return "out";
    if (pin == "sec_com")
        return "0";
    if (pin.rfind("tap_", 0) == 0)
        return "t_" + std::string(pin.substr(4));
    return std::string(pin); // anode_a, anode_b, ul_a, ul_b
}

// The stage's sources, tubes, cathodes, transformer and load.
std::string stageElements(const StageCircuit &circuit)
{
    const tube::TubeAnalysis &t = *circuit.tube;
    const tube::Connection &c = t.stage.connection;
    const tube::DrivenCycle &sim = t.simulation;
    const bool ultralinear = c.kind == ConnectionKind::Ultralinear;
    const bool triode = c.kind == ConnectionKind::Triode;
    const std::string f = exactNumber(circuit.options.frequency);

    std::string out = element("VBP", "bplus", "0", circuit.bPlus);
    if (c.kind == ConnectionKind::Pentode)
        out += element("VG2", "g2s", "0", c.eg2 + circuit.cathodeVolt);
    const bool screenShift = ultralinear && c.eg2 != c.ea;
    if (screenShift) {
        out += element("VULA", "g2_a", "ul_a", c.eg2 - c.ea);
        out += element("VULB", "g2_b", "ul_b", c.eg2 - c.ea);
    }
    const std::string biasNode = circuit.cathodeBias ? "0" : "gbias";
    if (!circuit.cathodeBias)
        out += element("VBIAS", "gbias", "0", *sim.ub);
    out += "VSA g1a_s " + biasNode + " SIN(0 " + exactNumber(*sim.u) + " " + f + ")\n";
    out += "VACA g1_a g1a_s AC 0.5\n";
    out += "VSB g1b_s " + biasNode + " SIN(0 " + exactNumber(*sim.u > 0 ? -*sim.u : 0.0) + " " + f + ")\n";
    out += "VACB g1b_s g1_b AC 0.5\n";

    std::vector<std::string> cathodes;
    for (const std::string arm : {"a", "b"}) {
        const std::string anode = "anode_" + arm;
        for (int i = 1; i <= static_cast<int>(t.stage.m); ++i) {
            const TubeNodes n = tubeNodes(arm, i, circuit.cathodeBias);
            std::string screen;
            if (c.kind == ConnectionKind::Pentode)
                screen = "g2s";
            else if (ultralinear)
                screen = screenShift ? "g2_" + arm : "ul_" + arm;
            else if (c.kind == ConnectionKind::TriodeConnected)
                screen = anode;
            out += n.name + " " + anode + (triode ? "" : " " + screen) + " g1_" + arm + " " + n.cathode + " " +
                   std::string(tubeSubcircuitName(t.stage.params.form)) + "\n";
            if (circuit.cathodeBias) {
                const std::string tag = n.name.substr(1);
                const std::string ground = "kg_" + arm + std::to_string(i);
                out += element("RK" + tag, n.cathode, ground, t.drive.rk);
                out += element("CK" + tag, n.cathode, ground, circuit.bypass);
                out += element("VK" + tag, ground, "0", 0);
                cathodes.push_back(n.cathode);
            }
        }
    }
    if (circuit.options.transformer == StageTransformer::Ideal)
        out += "XOT anode_a bplus anode_b out 0" + std::string(ultralinear ? " ul_a ul_b" : "") + " " +
               std::string(kIdealSubcircuitName) + "\n";
    else {
        out += instanceLine("XOT", circuit.design->transformer, stageNode);
        out += element("CPA", "anode_a", "0", kAnodeCapacitance);
        out += element("CPB", "anode_b", "0", kAnodeCapacitance);
    }
    out += element("RL", "out", "0", circuit.rn);
    if (!cathodes.empty()) {
        std::string ic = ".ic";
        for (const std::string &k : cathodes)
            ic += " v(" + k + ")=" + exactNumber(circuit.cathodeVolt);
        out += ic + "\n";
    }
    return out;
}

// The analyses: .tran and .four for both simulators; ngspice's command lines; LTspice's lines to copy.
std::string analyses(const StageCircuit &circuit)
{
    const tube::TubeAnalysis &t = *circuit.tube;
    const double period = 1 / circuit.options.frequency;
    const double recordFrom = (kTransientPeriods - 2) * period, stop = kTransientPeriods * period;
    const double fourierFrom = stop - period;
    const std::string f = exactNumber(circuit.options.frequency);
    std::string out = ".tran " + timeNumber(period / kStepsPerPeriod) + " " + timeNumber(stop) + " " +
                      timeNumber(recordFrom) + " " + timeNumber(period / kStepsPerPeriod / 2) + "\n";
    out += ".four " + f + " v(out)\n";

    // ngspice: the small-signal sweep first (run after a transient run, ngspice 39 starts its AC
    // operating point from the run's last state and, with the coupled windings, lands elsewhere or
    // nowhere); then the run, its Fourier analysis (ngspice carries out .four itself only in a file
    // without command lines) and the measures of the last period.
    const std::string window = " from=" + timeNumber(fourierFrom) + " to=" + timeNumber(stop) + "\n";
    out += ngspiceCommandComments(circuit);
    const std::string sweep = "ac dec " + std::to_string(kStageAcPointsPerDecade) + " " + exactNumber(kStageAcFromHz) +
                              " " + exactNumber(kStageAcToHz);
    out += "*# " + sweep + "\n";
    out += "*# meas ac gain find vm(out) at=" + f + "\n";
    out += "*# run\n*# fourier " + f + " v(out)\n";
    out += "*# meas tran vout_rms rms v(out)" + window;
    out += "*# let ptotal = vout_rms*vout_rms/" + exactNumber(circuit.rn) + "\n";
    out += "*# meas tran ib avg i(vbp)" + window + "*# let idc = -ib\n";
    std::string printed = "vout_rms ptotal idc";
    if (t.stage.connection.kind == ConnectionKind::Pentode) {
        out += "*# meas tran ig2 avg i(vg2)" + window + "*# let ig2dc = -ig2\n";
        printed += " ig2dc";
    }
    out += "*# meas tran ua_min min v(anode_a)" + window;
    printed += " ua_min";
    if (circuit.cathodeBias)
        for (const std::string arm : {"a", "b"}) {
            out += "*# meas tran uk_" + arm + "1 avg v(k_" + arm + "1)" + window;
            out += "*# meas tran ik_" + arm + "1 avg i(vk" + arm + "1)" + window;
            printed += " uk_" + arm + "1 ik_" + arm + "1";
        }
    out += "*# print " + printed + "\n";
    out += "*# quit\n";
    return out + ltspiceComments(circuit, sweep, fourierFrom, stop);
}

} // namespace

std::string_view stageRefusalName(StageRefusal refusal)
{
    switch (refusal) {
    case StageRefusal::TubeRefused:
        return "tube-refused";
    case StageRefusal::NoModel:
        return "no-model";
    case StageRefusal::NoSimulation:
        return "no-simulation";
    case StageRefusal::TubesNotWhole:
        return "tubes-not-whole";
    case StageRefusal::ScreenTapsElsewhere:
        return "screen-taps-elsewhere";
    case StageRefusal::ScreenTapsNotWound:
        return "screen-taps-not-wound";
    case StageRefusal::BadFrequency:
        break;
    }
    return "bad-frequency";
}

std::string stageRefusalText(StageRefusal refusal)
{
    switch (refusal) {
    case StageRefusal::TubeRefused:
        return "модель лампи не приймає дані каскаду";
    case StageRefusal::NoModel:
        return "для цієї лампи немає моделі";
    case StageRefusal::NoSimulation:
        return "модель лампи не розв'язала цикл каскаду (автозміщення не знайдено або немає розв'язку)";
    case StageRefusal::TubesNotWhole:
        return "ламп у плечі має бути ціле число від 1 до " + std::to_string(kMaxTubesPerArm);
    case StageRefusal::ScreenTapsElsewhere:
        return "відводи екранів трансформатора не на тій частці витків, що в каскаді";
    case StageRefusal::ScreenTapsNotWound:
        return "відвід екрана не вміщається між середньою точкою й анодом цієї первинної";
    case StageRefusal::BadFrequency:
        break;
    }
    return "частота сигналу має бути додатним числом";
}

double bypassCapacitor(double rk, double frequency)
{
    const double least = 1000 / (2 * std::numbers::pi * frequency * rk);
    double decade = std::pow(10.0, std::floor(std::log10(least)));
    for (;;) {
        for (const double step : {1.0, 2.0, 5.0})
            if (step * decade >= least * (1 - 1e-12))
                return step * decade;
        decade *= 10;
    }
}

StageOutcome stageNetlist(const tube::TubeAnalysis &t, const SpiceDesign &design, const StageOptions &o)
{
    if (t.refusal)
        return refused(StageRefusal::TubeRefused);
    if (!t.model || !t.model->set)
        return refused(StageRefusal::NoModel);
    const tube::DrivenCycle &sim = t.simulation;
    if (!sim.cycle || !sim.ub || !sim.u || sim.cycle->outcome != tube::CycleOutcome::Done)
        return refused(StageRefusal::NoSimulation);
    const double m = t.stage.m;
    if (!(m >= 1 && m <= kMaxTubesPerArm && m == std::floor(m)))
        return refused(StageRefusal::TubesNotWhole);
    if (!(std::isfinite(o.frequency) && o.frequency > 0))
        return refused(StageRefusal::BadFrequency);

    const tube::Connection &c = t.stage.connection;
    const bool ultralinear = c.kind == ConnectionKind::Ultralinear;
    SpiceDesign d = design;
    if (ultralinear) {
        if (const std::optional<ScreenTaps> &taps = d.transformer.screenTaps) {
            if (std::fabs(taps->fraction - c.tap) > 1e-9)
                return refused(StageRefusal::ScreenTapsElsewhere);
        } else {
            d.transformer.screenTaps = ScreenTaps{c.tap, winding::screenTapFromCentre(d.transformer.n1, c.tap)};
            const std::optional<TransformerElements> elements = transformerElements(d.transformer);
            if (!elements)
                return refused(StageRefusal::ScreenTapsNotWound);
            d.elements = *elements;
        }
    }

    StageCircuit circuit;
    circuit.tube = &t;
    circuit.design = &d;
    circuit.options = o;
    circuit.cathodeBias = t.drive.bias == tube::Bias::Cathode;
    circuit.cathodeVolt = circuit.cathodeBias ? -*sim.ub : 0;
    circuit.bPlus = t.stage.ea + circuit.cathodeVolt;
    circuit.bypass = circuit.cathodeBias ? bypassCapacitor(t.drive.rk, o.frequency) : 0;
    circuit.rn = d.stage.rn;
    circuit.halfRatio = idealHalfRatio(t.stage.raa, d.stage.rn);

    std::string out = stageHeader(circuit);
    if (circuit.options.transformer == StageTransformer::Ideal)
        out += idealSubcircuit(circuit.halfRatio, ultralinear ? std::optional<double>(c.tap) : std::nullopt);
    else
        out += subcircuit(d);
    out += tubeSubcircuit(t.stage.params);
    out += "*\n" + stageCircuitComments(circuit) + stageElements(circuit) + analyses(circuit);
    out += ".end\n";

    StageOutcome result;
    result.netlist = std::move(out);
    return result;
}

} // namespace spice
