#include "calc/core_advisor.h"
#include "calc/number_format.h"
#include "calc/stage_check.h"

#include <benchmark/benchmark.h>

extern const char kCoresCsv[]; // the catalogue built into the program

namespace {

// The worked case's stage, as the first window's passing check leaves it in the record.
TStageData workedStage()
{
    StageCheckInput check;
    check.decimalSeparator = ',';
    check.edits = {"40", "400", "60", "20000", "90", "85", "2", "-30", "20", "15000", "80", "170", "12", "60"};
    TStageData stage;
    runStageCheck(check, stage);
    return stage;
}

// `rows` catalogue rows: the built-in plates over and over, each pass with stacks 2 % thicker, so
// that some pass every check and the others fail at each of them.
std::vector<cores::CatalogueCore> catalogueOf(std::size_t rows)
{
    const std::vector<cores::CatalogueCore> &plates = cores::builtInCatalogue().cores;
    std::vector<cores::CatalogueCore> catalogue;
    catalogue.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        cores::CatalogueCore core = plates[i % plates.size()];
        const double thicker = 1 + 0.02 * static_cast<double>(i / plates.size());
        core.b *= thicker;
        core.texts[1] = formatGeneral(core.b, '.');
        *core.mass *= thicker;
        core.name += "/" + std::to_string(i);
        catalogue.push_back(std::move(core));
    }
    return catalogue;
}

// Ranking a whole catalogue for one stage: one transformer calculation per core and, where the
// method takes the core, the wound-transformer model with every interleave (n = 1 … 6), then the
// sort by group and mass. The window's list and --cores wait for exactly this. The second argument
// is the required cross-section: 20 cm² (the worked stage; most plates stop at the core test) or
// 1 cm² (every core goes through the whole calculation and the model).
void BM_RankCatalogue(benchmark::State &state)
{
    const std::vector<cores::CatalogueCore> catalogue = catalogueOf(static_cast<std::size_t>(state.range(0)));
    const TStageData stage = workedStage();
    cores::AdvisorRequest request;
    request.requiredArea = std::to_string(state.range(1));
    request.iz = "70";
    request.efficiency = "85";
    std::size_t fits = 0;
    for (auto _ : state) {
        const cores::Ranking ranking = cores::rankCores(catalogue, stage, request);
        fits = ranking.fits.size();
        benchmark::DoNotOptimize(ranking.fits.data());
    }
    state.counters["fits"] = static_cast<double>(fits);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RankCatalogue)->Args({90, 20})->Args({1000, 20})->Args({1000, 1})->Unit(benchmark::kMillisecond);

// Reading and checking the built-in catalogue's text, as the program does once at start-up.
void BM_ParseCatalogue(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(cores::parseCatalogue(kCoresCsv, cores::kCatalogueFile).size());
}
BENCHMARK(BM_ParseCatalogue)->Unit(benchmark::kMicrosecond);

} // namespace
