// The exported subcircuit measured in ngspice as an LCR meter would measure the transformer: the
// primary with the secondary open shows the model's L1 and the turns ratio in phase at the hot end
// (and at each screen tap its turns from the centre tap, at each other secondary tap its turns);
// with the secondary shorted (and the magnetising inductance out of the way), the whole primary shows
// the model's class-A Ls and each arm alone (the other open, the centre tap grounded) the model's
// class-B leakage of that arm.
#include "calc/spice/spice_number.h"
#include "calc/spice/transformer_netlist.h"
#include "calc/winding/leakage.h"
#include "tests/spice/ngspice_run.h"
#include "tests/spice/spice_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace {

using spicetest::NgspiceRun;

constexpr double kShortedHz = 1e6; // high enough that the resistances do not count

// Low enough that the winding capacitance does not count: a thousandth of L1's resonance with C.
double openHz(const spice::TransformerFigures &t)
{
    return t.c > 0 ? 1e-3 / (2 * std::numbers::pi * std::sqrt(t.l1 * t.c)) : 1;
}

// An instance "X<tag>" with the given primary and secondary nodes; the screen taps and every other tap
// on nodes of their own ("<tag>_ul_a", "<tag>_t<turns>").
std::string instance(const spice::SpiceDesign &d, const std::string &tag, const std::string &a, const std::string &ct,
                     const std::string &b, const std::string &hot, const std::string &common)
{
    return spice::instanceLine("X" + tag, d.transformer, [&](std::string_view pin) {
        if (pin == "anode_a")
            return a;
        if (pin == "ct")
            return ct;
        if (pin == "anode_b")
            return b;
        if (pin == "sec_hot")
            return hot;
        if (pin == "sec_com")
            return common;
        if (pin.rfind("tap_", 0) == 0)
            return tag + "_t" + std::string(pin.substr(4));
        return tag + "_" + std::string(pin);
    });
}

// The readings: 1 A AC into the driven pin, the inductance Im(V)/ω. With the secondary open at
// openHz(): the whole primary (anode B grounded) and the hot end's voltage against anode A's. With
// the secondary shorted at kShortedHz, in `stiff`, the same transformer with its magnetising
// inductance a thousand times larger, so that the leakage alone is read: the whole primary, and
// each arm (the centre tap grounded, the other anode open).
std::string measurementNetlist(const spice::SpiceDesign &d, const spice::SpiceDesign &stiff)
{
    std::string s = "* the transformer as an LCR meter sees it\n" + spice::subcircuit(d);
    s += "IOP 0 op_a AC 1\n" + instance(d, "OP", "op_a", "op_ct", "0", "op_hot", "0");
    std::string stiffSubcircuit = spice::subcircuit(stiff);
    const std::string name(spice::kSubcircuitName);
    for (std::size_t at = stiffSubcircuit.find(name); at != std::string::npos;
         at = stiffSubcircuit.find(name, at + name.size() + 6))
        stiffSubcircuit.replace(at, name.size(), name + "_STIFF");
    s += stiffSubcircuit;
    const auto stiffInstance = [&](const std::string &tag, const std::string &a, const std::string &ct,
                                   const std::string &b) {
        std::string line = instance(d, tag, a, ct, b, "0", "0");
        return line.substr(0, line.size() - 1) + "_STIFF\n";
    };
    s += "ISP 0 sp_a AC 1\n" + stiffInstance("SP", "sp_a", "sp_ct", "0");
    s += "ISA 0 sa_a AC 1\n" + stiffInstance("SA", "sa_a", "0", "sa_b");
    s += "ISB 0 sb_b AC 1\n" + stiffInstance("SB", "sb_a", "0", "sb_b");
    const auto reading = [](const std::string &name, const std::string &node, double hz) {
        return "*# let " + name + " = vi(" + node + ")/(2*pi*" + spice::exactNumber(hz) + ")\n";
    };
    const double open = openHz(d.transformer);
    std::string commands = "*# ac lin 1 " + spice::exactNumber(open) + " " + spice::exactNumber(open) + "\n";
    commands += reading("open_p", "op_a", open);
    commands += "*# let ratio_p = vi(op_hot)/vi(op_a)\n";
    commands += "*# print open_p ratio_p\n";
    for (const spice::SecondaryTap &tap : d.transformer.taps)
        if (!tap.analysed) {
            // Each other loudspeaker tap against the analysed one, both from the common end.
            const std::string turns = std::to_string(tap.turns);
            commands += "*# let ratio_t" + turns + " = vi(op_t" + turns + ")/vi(op_hot)\n";
            commands += "*# print ratio_t" + turns + "\n";
        }
    if (d.transformer.screenTaps) {
        // Each screen tap's share of its half's voltage (anode B grounded).
        commands += "*# let ratio_ul_a = (vi(op_ul_a)-vi(op_ct))/(vi(op_a)-vi(op_ct))\n";
        commands += "*# let ratio_ul_b = (vi(op_ct)-vi(op_ul_b))/vi(op_ct)\n";
        commands += "*# print ratio_ul_a ratio_ul_b\n";
    }
    commands += "*# ac lin 1 " + spice::exactNumber(kShortedHz) + " " + spice::exactNumber(kShortedHz) + "\n";
    commands += reading("short_p", "sp_a", kShortedHz) + reading("short_a", "sa_a", kShortedHz) +
                reading("short_b", "sb_b", kShortedHz);
    commands += "*# print short_p short_a short_b\n*# quit\n";
    return s + commands + ".end\n";
}

double reading(const NgspiceRun &run, const std::string &name)
{
    const std::optional<double> v = run.value(name);
    if (!v)
        ADD_FAILURE() << name << " was not printed:\n" << run.output;
    return v.value_or(std::nan(""));
}

// The same design with its L1 a thousand times larger, the leakage and everything else unchanged.
spice::SpiceDesign stiffened(spice::SpiceDesign d)
{
    d.transformer.l1 *= 1000;
    d.elements = *spice::transformerElements(d.transformer);
    return d;
}

TEST(SpiceSubcircuit, InNgspiceItShowsTheModelsL1LsAndEachArmsClassBLeakage)
{
    for (const spicetest::Case &c : spicetest::designCases()) {
        SCOPED_TRACE(c.name);
        const spice::SpiceDesign stiff = stiffened(c.design);
        // Stiffening moves nothing but the magnetising inductance.
        EXPECT_EQ(stiff.elements.leakSecondary, c.design.elements.leakSecondary);
        EXPECT_EQ(stiff.elements.leakA, c.design.elements.leakA);
        EXPECT_EQ(stiff.elements.leakB, c.design.elements.leakB);
        const NgspiceRun run = spicetest::runNgspice(measurementNetlist(c.design, stiff));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(run.complaints.empty()) << run.output;

        const winding::WindingResult &m = c.model;
        ASSERT_TRUE(m.response && m.lsPredicted && m.secondary);
        const winding::Network &net = m.response->network;
        const long long n1 = c.design.transformer.n1;
        EXPECT_NEAR(reading(run, "open_p") / net.l1, 1, 1e-5) << "L1";
        // The analysed tap in phase with anode A, in the turns ratio less the drop on the leakage in
        // the anode leads (below 0.3 % here).
        EXPECT_NEAR(reading(run, "ratio_p") * static_cast<double>(n1) / static_cast<double>(m.secondary->turns), 1,
                    3e-3);

        // Every other tap open, at its turns over the analysed tap's (the secondary's segments in the
        // ratio of their turns squared, coupled by 1).
        for (const spice::SecondaryTap &tap : c.design.transformer.taps)
            if (!tap.analysed) {
                SCOPED_TRACE("tap_" + std::to_string(tap.turns));
                EXPECT_NEAR(reading(run, "ratio_t" + std::to_string(tap.turns)) /
                                (static_cast<double>(tap.turns) / static_cast<double>(m.secondary->turns)),
                            1, 1e-5);
            }

        if (const std::optional<spice::ScreenTaps> &screen = c.design.transformer.screenTaps) {
            // Each screen tap at its turns from the centre tap, in phase, less the magnetising current's
            // drop on the leakage in the anode lead.
            const double turns = static_cast<double>(screen->fromCentre);
            EXPECT_NEAR(reading(run, "ratio_ul_a") / (turns / c.design.transformer.turnsA), 1, 3e-3);
            EXPECT_NEAR(reading(run, "ratio_ul_b") / (turns / c.design.transformer.turnsB), 1, 3e-3);
            EXPECT_NEAR(turns / (static_cast<double>(n1) / 2), screen->fraction, 1.0 / static_cast<double>(n1));
        }

        EXPECT_NEAR(reading(run, "short_p") / net.ls, 1, 1e-4) << "class-A Ls";
        const double scale = net.ls / *m.lsPredicted; // a measured Ls scales the arms too
        const struct {
            winding::Arm arm;
            const char *reading;
            double turns;
        } arms[] = {{winding::Arm::A, "short_a", c.design.transformer.turnsA},
                    {winding::Arm::B, "short_b", c.design.transformer.turnsB}};
        for (const auto &arm : arms) {
            SCOPED_TRACE(winding::armName(arm.arm));
            const double referred = (static_cast<double>(n1) / arm.turns) * (static_cast<double>(n1) / arm.turns);
            const double measured = reading(run, arm.reading) * referred;
            const double model = winding::armLeakage(m.layout, n1, c.kind, arm.arm).ls * scale;
            EXPECT_NEAR(measured / model, 1, 1e-4) << "arm leakage " << measured << " against " << model;
            if (m.response->classB && m.response->classB->arm == arm.arm) {
                EXPECT_NEAR(measured / m.response->classB->ls, 1, 1e-4) << "the class-B curve's leakage";
            }
        }
    }
}

} // namespace
