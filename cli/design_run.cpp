#include "cli/design_run.h"

#include <stdexcept>
#include <variant>

namespace {

// Replays one press's effects: counts its beeps, keeps its error box's message and hands each
// text with its meaning to `write`.
template <typename Write>
void replay(UiEffects &&effects, int &beeps, std::optional<std::string> &error, const Write &write)
{
    for (UiEffect &effect : effects) {
        switch (effect.kind) {
        case UiEffect::Kind::SetText:
            std::visit([&](auto target) { write(target, std::move(effect.text)); }, effect.target);
            break;
        case UiEffect::Kind::Beep:
            ++beeps;
            break;
        case UiEffect::Kind::ErrorBox:
            error = std::move(effect.text);
            break;
        case UiEffect::Kind::OpenTransformer:
        case UiEffect::Kind::ShowResults:
        case UiEffect::Kind::HideTransformer:
            break;
        }
    }
}

} // namespace

DesignReport runDesign(const DesignRequest &request)
{
    DesignReport report;
    report.core = request.core;
    report.windingOptions = request.windingOptions;
    TStageData &stage = report.stage; // a fresh record, as right after start-up
    std::string transformerMessage;   // empty at start-up; the check blanks it, the calculation may write it

    StageCheckInput checkInput;
    checkInput.decimalSeparator = request.decimalSeparator;
    for (int i = 0; i < kStageFieldCount; ++i) {
        const auto &text = request.texts[static_cast<std::size_t>(i)];
        checkInput.edits[static_cast<std::size_t>(i)] = text ? *text : std::string(kStageFieldDefaults[i]);
    }
    StageCheckResult checked = runStageCheck(checkInput, stage);
    CheckReport &check = report.check;
    check.verdict = checked.verdict;
    replay(std::move(checked.effects), check.beeps, check.error,
           Overloaded{[&](StageText target, std::string &&text) {
                          switch (target) {
                          case StageText::Message:
                              check.message = std::move(text);
                              return;
                          case StageText::Advice:
                              check.advice = std::move(text);
                              return;
                          case StageText::RealPower:
                              check.outputPower = std::move(text);
                              return;
                          }
                      },
                      [&](TransformerText target, std::string &&text) {
                          switch (target) {
                          case TransformerText::RequiredArea:
                              check.coreArea = std::move(text);
                              return;
                          case TransformerText::RealPower:
                              check.realPower = std::move(text);
                              return;
                          case TransformerText::Message:
                              transformerMessage = std::move(text);
                              return;
                          case TransformerText::Efficiency:
                              check.efficiency = std::move(text);
                              return;
                          }
                      },
                      [](ResultFigure, std::string &&) {
                          throw std::logic_error("the output stage check writes no result figure");
                      }});
    if (checked.verdict != StageVerdict::Passed)
        return report;

    TransformerInput transformerInput;
    transformerInput.decimalSeparator = request.decimalSeparator;
    transformerInput.core = request.core;
    transformerInput.requiredArea = check.coreArea.value_or(std::string());
    for (int i = 0; i < kTransformerFieldCount; ++i) {
        const auto &text = request.texts[kFirstTransformerField + static_cast<std::size_t>(i)];
        transformerInput.edits[static_cast<std::size_t>(i)] = text ? *text : std::string(kTransformerFieldDefaults[i]);
    }
    // The efficiency field holds what the check copied there unless it is given.
    constexpr std::size_t kEfficiency = kDesignFieldCount - 1;
    if (!request.texts[kEfficiency] && check.efficiency)
        transformerInput.edits[kTransformerFieldCount - 1] = *check.efficiency;

    TransformerResult calculated = runTransformerCalculation(transformerInput, stage);
    TransformerReport &transformer = report.transformer.emplace();
    transformer.outcome = calculated.outcome;
    transformer.message = std::move(transformerMessage);
    replay(std::move(calculated.effects), transformer.beeps, transformer.error,
           Overloaded{[](StageText, std::string &&) {
                          throw std::logic_error("the transformer calculation writes nothing on the first window");
                      },
                      [&](TransformerText target, std::string &&text) {
                          if (target != TransformerText::Message)
                              throw std::logic_error("the transformer calculation writes only its message line");
                          transformer.message = std::move(text);
                      },
                      [&](ResultFigure figure, std::string &&text) {
                          transformer.results[resultIndex(figure)] = std::move(text);
                      }});
    return report;
}

int designExitStatus(const DesignReport &report)
{
    if (report.check.error || (report.transformer && report.transformer->error))
        return 2;
    if (report.transformer && report.transformer->outcome == TransformerOutcome::Done)
        return 0;
    return 1;
}
