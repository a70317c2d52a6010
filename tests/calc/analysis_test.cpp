#include "calc/analysis.h"
#include "calc/transformer.h"
#include "tests/support/worked_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace {

using namespace analysis;

// The record after the worked case's transformer calculation (Ш-shaped core, 40 W requested).
TStageData workedRecord()
{
    return worked::calculatedRecord();
}

// A record with the figures a done calculation would store, given directly.
TStageData record(double pOut, double raa, double l1, double ls, double ri, double m, double n1, double n2, double d1,
                  double d2, double lw, double eta, double rn, double flow, double a, double b, double y, double h)
{
    TStageData s;
    s.Pout = pOut;
    s.Raa = raa;
    s.L1 = l1;
    s.Ls = ls;
    s.Ri = ri;
    s.M = m;
    s.N1 = n1;
    s.N2 = n2;
    s.D1 = d1;
    s.D2 = d2;
    s.Lw = lw;
    s.KkdTr = eta;
    s.Rn = rn;
    s.Flow = flow;
    s.Fhigh = 20000;
    s.CoreA = a;
    s.CoreB = b;
    s.CoreY = y;
    s.CoreH = h;
    s.Ea = 300;
    s.UaMin = 50;
    s.IaMax = 120;
    s.IaMin = 10;
    s.IaNorm = 40;
    s.PaMax = 12;
    return s;
}

// Figures worked by hand (with a calculator, from the formulas in the comments of analysis.h).
struct HandCase {
    const char *name;
    TStageData stage;
    double rs, fL, fH;
    long long n1, half1, half2, n2;
    double wire1, wire2; // nominal mm; 0: beyond the table
    int awg1, awg2;
    double length1, length2, r1, r2, loss, fill, bPeak;
    FillVerdict fillVerdict;
    FluxVerdict fluxVerdict;
};

void PrintTo(const HandCase &c, std::ostream *os)
{
    *os << c.name;
}

class AnalysisByHand : public ::testing::TestWithParam<HandCase> {};

void expectRelative(double actual, double expected, const char *what)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-6) << what;
}

TEST_P(AnalysisByHand, FiguresMatchTheHandCalculation)
{
    const HandCase &c = GetParam();
    const std::optional<DesignAnalysis> a = analyseDesign(c.stage);
    ASSERT_TRUE(a);
    expectRelative(a->model.rs, c.rs, "Rs");
    expectRelative(a->fL, c.fL, "fL");
    expectRelative(a->fH, c.fH, "fH");
    EXPECT_EQ(a->primary.turns, c.n1);
    EXPECT_EQ(a->primary.halves[0], c.half1);
    EXPECT_EQ(a->primary.halves[1], c.half2);
    EXPECT_EQ(a->secondary.turns, c.n2);
    if (c.wire1 > 0) {
        ASSERT_NE(a->primary.wire, nullptr);
        EXPECT_DOUBLE_EQ(a->primary.wire->nominal, c.wire1);
    } else {
        EXPECT_EQ(a->primary.wire, nullptr);
    }
    if (c.wire2 > 0) {
        ASSERT_NE(a->secondary.wire, nullptr);
        EXPECT_DOUBLE_EQ(a->secondary.wire->nominal, c.wire2);
    } else {
        EXPECT_EQ(a->secondary.wire, nullptr);
        EXPECT_DOUBLE_EQ(a->secondary.nominal, c.stage.D2); // the computed diameter stands in
    }
    EXPECT_EQ(a->primary.awg, c.awg1);
    EXPECT_EQ(a->secondary.awg, c.awg2);
    expectRelative(a->primary.length, c.length1, "length1");
    expectRelative(a->secondary.length, c.length2, "length2");
    expectRelative(a->primary.resistance, c.r1, "R1");
    expectRelative(a->secondary.resistance, c.r2, "R2");
    expectRelative(a->copperLoss, c.loss, "copper loss");
    expectRelative(a->core.fill, c.fill, "fill");
    expectRelative(a->core.bPeak, c.bPeak, "Bpeak");
    EXPECT_EQ(a->core.fillVerdict, c.fillVerdict);
    EXPECT_EQ(a->core.fluxVerdict, c.fluxVerdict);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, AnalysisByHand,
    ::testing::Values(
        // The worked case: N1 1633, N2 243, d1 0.153 -> 0.160, d2 0.396 -> 0.400, Lw 22.71 cm.
        HandCase{"worked_case",
                 workedRecord(),
                 15000,
                 35.8047404394,
                 26526.7051345,
                 1633,
                 816,
                 817,
                 243,
                 0.160,
                 0.400,
                 34,
                 26,
                 370.8543,
                 55.1853,
                 322.783644596,
                 7.68513662088,
                 7.16560273523,
                 0.0938810277542,
                 0.557194942204,
                 FillVerdict::Fits,
                 FluxVerdict::WithinLimit},
        // d1 exactly a nominal size; d2 beyond the table's largest size (2.5 mm).
        HandCase{"exact_size_and_beyond_table",
                 record(10, 5000, 20, 0.05, 1000, 1, 2001, 150.4, 0.25, 2.6, 20, 0.9, 8, 30, 2.5, 3, 1.2, 3.6),
                 2000,
                 11.3682102208,
                 22281.6920329,
                 2001,
                 1000,
                 1001,
                 150,
                 0.25,
                 0,
                 30,
                 10,
                 400.2,
                 30.0,
                 142.674130425,
                 0.0988832486666,
                 0.440657683999,
                 2.07087406365,
                 1.17833633622,
                 FillVerdict::DoesNotFit,
                 FluxVerdict::WithinLimit},
        // d1 just above a nominal size takes the next one; a core far too small.
        HandCase{"just_above_a_size_small_core",
                 record(25, 8000, 10, 0.2, 2000, 2, 900, 60, 0.451, 0.6, 15, 0.8, 4, 40, 2, 2, 1, 1),
                 2000,
                 25.4647908947,
                 7957.74715459,
                 900,
                 450,
                 450,
                 60,
                 0.5,
                 0.63,
                 24,
                 22,
                 135.0,
                 9.0,
                 12.0321136977,
                 0.505253787593,
                 3.20483661659,
                 1.95418058628,
                 7.81524579997,
                 FillVerdict::DoesNotFit,
                 FluxVerdict::AboveLimit}),
    [](const ::testing::TestParamInfo<HandCase> &info) { return std::string(info.param.name); });

struct WireCase {
    double d;
    double nominal; // 0: none
};

TEST(WireChoice, SmallestNominalAtLeastTheDiameter)
{
    const WireCase cases[] = {
        {0.160, 0.160},                // exactly a nominal size
        {0.1601, 0.180}, {0.05, 0.05}, // the smallest size
        {0.01, 0.05},                  // below the smallest: the smallest
        {0.63, 0.63},    {0.64, 0.71}, // above the old table's end
        {2.5, 2.5},                    // the largest size
        {2.5001, 0},                   // beyond the largest
        {0, 0},          {-1, 0},      {std::nan(""), 0},
    };
    for (const WireCase &c : cases) {
        const EnamelledWire *wire = chooseWire(c.d);
        if (c.nominal == 0) {
            EXPECT_EQ(wire, nullptr) << c.d;
        } else {
            ASSERT_NE(wire, nullptr) << c.d;
            EXPECT_DOUBLE_EQ(wire->nominal, c.nominal) << c.d;
            EXPECT_GT(wire->maxOuter, wire->nominal);
            EXPECT_GT(wire->maxOuter2, wire->maxOuter);
            EXPECT_EQ(wire->outer(1), wire->maxOuter);
            EXPECT_EQ(wire->outer(2), wire->maxOuter2);
        }
    }
}

TEST(WireChoice, NearestAwgAndItsDiameters)
{
    EXPECT_NEAR(awgDiameter(36), 0.127, 1e-12);
    EXPECT_NEAR(awgDiameter(0), 8.2515, 1e-3);
    EXPECT_NEAR(awgDiameter(24), 0.5106, 1e-3);
    const std::pair<double, int> cases[] = {{0.160, 34}, {0.400, 26}, {0.5, 24}, {0.7, 21}, {1.0, 18}, {0.05, 44}};
    for (const auto &[d, gauge] : cases)
        EXPECT_EQ(nearestAwg(d), gauge) << d;
    // Against every gauge, over the whole range and beyond both ends.
    for (double d = 0.03; d < 12; d *= 1.013) {
        int best = 0;
        for (int g = 1; g <= 46; ++g)
            if (std::abs(awgDiameter(g) - d) < std::abs(awgDiameter(best) - d))
                best = g;
        EXPECT_EQ(nearestAwg(d), best) << d;
    }
}

// The table is read exactly as the program reads it, and every row keeps the rules that a wrong
// row would break.
TEST(WireTable, TheShippedFileIsTheTableTheProgramUses)
{
    std::ifstream file(VALVORIX_WIRE_TABLE_PATH, std::ios::binary);
    ASSERT_TRUE(file.is_open());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<EnamelledWire> fromFile = parseWireTable(text);
    const std::vector<EnamelledWire> &built = enamelledWireTable();
    ASSERT_EQ(fromFile.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(fromFile[i].nominal, built[i].nominal);
        EXPECT_EQ(fromFile[i].maxOuter, built[i].maxOuter);
        EXPECT_EQ(fromFile[i].maxOuter2, built[i].maxOuter2);
        EXPECT_EQ(fromFile[i].source, built[i].source);
        EXPECT_NE(built[i].source.find("http"), std::string::npos) << "row " << i << " names no readable source";
        // Grade 1 enamel adds 3 % (2.5 mm) to 20 % (0.05 mm) to the diameter, less the thicker the wire.
        const double nominal = built[i].nominal;
        EXPECT_GT(built[i].maxOuter / nominal, 1.03) << nominal;
        EXPECT_LT(built[i].maxOuter / nominal, 1.21) << nominal;
        // Grade 2 enamel is about one and a half times as thick as grade 1.
        EXPECT_NEAR((built[i].maxOuter2 - nominal) / (built[i].maxOuter - nominal), 1.52, 0.12) << nominal;
        if (i > 0) {
            // The R20 series: each size about 12 % above the one before.
            EXPECT_NEAR(nominal / built[i - 1].nominal, 1.122, 0.03) << nominal;
            EXPECT_GT(built[i].maxOuter, built[i - 1].maxOuter);
            EXPECT_GT(built[i].maxOuter2, built[i - 1].maxOuter2);
        }
    }
    ASSERT_EQ(built.size(), 35u);
    EXPECT_DOUBLE_EQ(built.front().nominal, 0.05);
    EXPECT_DOUBLE_EQ(built.back().nominal, 2.5);
    EXPECT_DOUBLE_EQ(built.back().maxOuter, 2.578);
    EXPECT_DOUBLE_EQ(built.back().maxOuter2, 2.618);
}

TEST(WireTable, RowsThatBreakARuleAreRefusedWithTheirLine)
{
    const std::string header = "nominal_mm,grade1_max_outer_mm,grade2_max_outer_mm,source\n";
    const std::pair<std::string, const char *> bad[] = {
        {"nominal_mm,max_outer_mm,grade,source\n0.1,0.117,1,x\n", "line 1"}, // the old header
        {header + "0.1,0.117,0.125,x\n0.09,0.105,0.113,x\n", "line 3"},      // not rising
        {header + "0.1,0.1,0.125,x\n", "line 2"},                            // outer not above nominal
        {header + "0.1,0.117,0.125,\n", "line 2"},                           // no source
        {header + "0.1,0.117,0.117,x\n", "line 2"},                          // grade 2 not above grade 1
        {header + "0,1;2,0.117,0.125,x\n", "line 2"},                        // five fields
        {header + "0.1x,0.117,0.125,x\n", "line 2"},                         // not a number
        {header, "no rows"},
    };
    for (const auto &[csv, where] : bad) {
        try {
            parseWireTable(csv);
            ADD_FAILURE() << "accepted: " << csv;
        } catch (const std::runtime_error &e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
    const std::vector<EnamelledWire> ok =
        parseWireTable(header + "0.1,0.117,0.125,\"a, b \"\"c\"\"\"\r\n\r\n0.112,0.130,0.139,y\n");
    ASSERT_EQ(ok.size(), 2u);
    EXPECT_EQ(ok[0].source, "a, b \"c\"");
}

TEST(Response, CornersSitAtMinusThreeDecibelsOnTheCurve)
{
    const std::optional<DesignAnalysis> a = analyseDesign(workedRecord());
    ASSERT_TRUE(a);
    EXPECT_NEAR(responseDb(a->model, a->fL), -3.0103, 0.1);
    EXPECT_NEAR(responseDb(a->model, a->fH), -3.0103, 0.1);
    // Mid-band is 0 dB, and the curve falls away on both sides.
    const double mid = std::sqrt(a->fL * a->fH);
    EXPECT_NEAR(responseDb(a->model, mid), 0, 0.05);
    EXPECT_LT(responseDb(a->model, 10), responseDb(a->model, a->fL));
    EXPECT_LT(responseDb(a->model, 100000), responseDb(a->model, a->fH));
    // Well below fL the response falls 6 dB per octave.
    EXPECT_NEAR(responseDb(a->model, 2) - responseDb(a->model, 4), -6.02, 0.1);
}

TEST(Response, NormalisedToTheMidBandDivider)
{
    const ResponseModel m{2000, 6000, 1e9, 0}; // L1 huge, no leakage: the flat divider Raa / (Rs + Raa)
    EXPECT_NEAR(std::abs(response(m, 1000)), 1.0, 1e-9);
    EXPECT_NEAR(std::arg(response(m, 1000)), 0.0, 1e-6);
}

TEST(Verdicts, LimitsAreInclusive)
{
    EXPECT_EQ(judgeFill(0.30), FillVerdict::Fits);
    EXPECT_EQ(judgeFill(0.3000001), FillVerdict::Tight);
    EXPECT_EQ(judgeFill(0.40), FillVerdict::Tight);
    EXPECT_EQ(judgeFill(0.4000001), FillVerdict::DoesNotFit);
    EXPECT_EQ(judgeFill(std::nan("")), FillVerdict::DoesNotFit);
    EXPECT_EQ(judgeFlux(1.2), FluxVerdict::WithinLimit);
    EXPECT_EQ(judgeFlux(1.2000001), FluxVerdict::AboveLimit);
    EXPECT_EQ(judgeFlux(std::nan("")), FluxVerdict::AboveLimit);
    EXPECT_EQ(verdictName(FillVerdict::DoesNotFit), "does-not-fit");
    EXPECT_EQ(verdictName(FluxVerdict::WithinLimit), "within-limit");
}

TEST(CoreCheck, AgreesWithTheWholeAnalysis)
{
    const TStageData s = workedRecord();
    const CoreCheck check = checkCore(s);
    const std::optional<DesignAnalysis> a = analyseDesign(s);
    ASSERT_TRUE(a);
    EXPECT_EQ(check.fill, a->core.fill);
    EXPECT_EQ(check.bPeak, a->core.bPeak);
    // Twice the core cross-section halves the flux density.
    TStageData bigger = s;
    bigger.CoreB *= 2;
    EXPECT_NEAR(checkCore(bigger).bPeak, check.bPeak / 2, 1e-12);
}

TEST(LoadLine, PointsComeFromTheRecordAndTheHyperbolaFromPaMax)
{
    const std::optional<DesignAnalysis> a = analyseDesign(workedRecord());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->loadLine.a.ua, 80);
    EXPECT_EQ(a->loadLine.a.ia, 170);
    EXPECT_EQ(a->loadLine.b.ua, 400);
    EXPECT_EQ(a->loadLine.b.ia, 12);
    EXPECT_EQ(a->loadLine.quiescent.ua, 400);
    EXPECT_EQ(a->loadLine.quiescent.ia, 60);
    EXPECT_DOUBLE_EQ(hyperbolaCurrent(20, 400), 50); // 20 W at 400 V: 50 mA
}

TEST(AnalyseDesign, RefusesARecordNoDoneCalculationLeaves)
{
    EXPECT_FALSE(analyseDesign(TStageData{})); // nothing calculated yet
    const TStageData good = workedRecord();
    double TStageData::*fields[] = {&TStageData::Raa,  &TStageData::L1,    &TStageData::Ls,    &TStageData::N1,
                                    &TStageData::D2,   &TStageData::CoreY, &TStageData::KkdTr, &TStageData::M,
                                    &TStageData::Pout, &TStageData::Flow};
    for (double TStageData::*field : fields) {
        for (double bad : {0.0, -1.0, std::nan(""), double(INFINITY)}) {
            TStageData s = good;
            s.*field = bad;
            EXPECT_FALSE(analyseDesign(s)) << bad;
        }
    }
    TStageData overUnity = good;
    overUnity.KkdTr = 1.5;
    EXPECT_FALSE(analyseDesign(overUnity));
    TStageData zeroRi = good; // an ideal source is allowed: Rs = 0, fL = 0
    zeroRi.Ri = 0;
    ASSERT_TRUE(analyseDesign(zeroRi));
    EXPECT_EQ(analyseDesign(zeroRi)->fL, 0);
}

} // namespace
