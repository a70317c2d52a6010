// The wound-transformer model for one design: every interleave of the automatic range (n = 1 … 6)
// laid out with its leakage and capacitance, then the chosen one's resistances, copper loss, flux,
// both response curves (class A and the class-B limit) and the advisor's margin.
#include "calc/stage_check.h"
#include "calc/transformer.h"
#include "calc/winding/winding_model.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

TStageData designRecord(const std::array<std::string, kStageFieldCount> &stage,
                        const std::array<std::string, kTransformerFieldCount> &core)
{
    TStageData record;
    StageCheckInput check;
    check.edits = stage;
    TransformerInput transformer;
    transformer.edits = core;
    for (const UiEffect &e : runStageCheck(check, record).effects)
        if (e.kind == UiEffect::Kind::SetText && e.target == UiTarget(TransformerText::RequiredArea))
            transformer.requiredArea = e.text;
    runTransformerCalculation(transformer, record);
    return record;
}

// The worked example: two tubes per arm, 40 W into 90 Ω, Ш 3 × 6 × 1,5 × 4,5.
const TStageData &worked()
{
    static const TStageData record =
        designRecord({"40", "400", "60", "20000", "90", "85", "2", "-30", "20", "15000", "80", "170", "12", "60"},
                     {"3", "6", "1,5", "4,5", "70", "85"});
    return record;
}

// An 8 Ω pentode design on Ш25×50 with an ultralinear Ri on cold-rolled steel.
const TStageData &designA()
{
    static const TStageData record =
        designRecord({"30", "400", "30", "20000", "8", "85", "1", "-38", "30", "22000", "60", "230", "20", "50"},
                     {"2,5", "5", "1,25", "3,75", "120", "85"});
    return record;
}

void BM_WindingModelWorkedExample(benchmark::State &state)
{
    const winding::WindingOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize(winding::analyseWinding(worked(), CoreType::ShShaped, options));
}
BENCHMARK(BM_WindingModelWorkedExample)->Unit(benchmark::kMicrosecond);

void BM_WindingModelDesignAWithOptions(benchmark::State &state)
{
    winding::WindingOptions options;
    options.grade = 1;
    options.ri = 2500;
    options.steel = winding::Steel::ColdRolledNo;
    for (auto _ : state)
        benchmark::DoNotOptimize(winding::analyseWinding(designA(), CoreType::ShShaped, options));
}
BENCHMARK(BM_WindingModelDesignAWithOptions)->Unit(benchmark::kMicrosecond);

void BM_WindingModelTwoCoils(benchmark::State &state)
{
    const winding::WindingOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize(winding::analyseWinding(worked(), CoreType::GOrPShaped, options));
}
BENCHMARK(BM_WindingModelTwoCoils)->Unit(benchmark::kMicrosecond);

} // namespace
