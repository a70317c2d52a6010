#include "present/judge_fields.h"

#include "present/design_fields.h"
#include "present/names.h"
#include "present/winding_options.h"

namespace present {

std::string judgeFieldLabel(judge::Field field)
{
    const DesignField *design = designField(judge::fieldInfo(field).name);
    return design ? std::string(design->caption) : judgeFieldCaption(field);
}

std::string judgeFieldCaption(judge::Field field)
{
    using judge::Field;
    switch (field) {
    case Field::N1:
        return "Витків первинної (усієї, з відводом від середини)";
    case Field::D1:
        return "Діаметр одного дроту первинної, мм";
    case Field::R1:
        return "Опір первинної (виміряний), Ом";
    case Field::N2:
        return "Витків вторинної (відвід 1)";
    case Field::N2b:
        return "Відвід 2, витків";
    case Field::N2c:
        return "Відвід 3, витків";
    case Field::D2:
        return "Діаметр одного дроту вторинної, мм";
    case Field::R2:
        return "Опір вторинної (виміряний), Ом";
    case Field::Interfaces:
        return "Меж первинна–вторинна в котушці";
    case Field::L1:
        return "L1 (виміряна), Гн";
    case Field::Ls:
        return "Ls (виміряна), Гн";
    case Field::S1:
        return "Дротів первинної в паралель";
    case Field::S2:
        return "Дротів вторинної в паралель (усієї)";
    case Field::Tpl1:
        return "Витків у шарі первинної";
    case Field::Tpl2:
        return "Витків у шарі вторинної";
    case Field::Layers1:
        return "Шарів первинної в котушці";
    case Field::Layers2:
        return "Шарів вторинної в котушці";
    default:
        break;
    }
    // The stage's and the core's fields are the design's (Uc1, PaMax, Iz and Efficiency too).
    const std::string_view name = judge::fieldInfo(field).name;
    const DesignField *design = designField(name);
    return design ? fieldCaption(*design) : std::string(name);
}

std::string_view judgeFieldUnit(judge::Field field)
{
    const DesignField *design = designField(judge::fieldInfo(field).name);
    return design ? design->unit : std::string_view();
}

std::string judgeFieldProblemText(const judge::FieldError &error)
{
    return "«" + judgeFieldCaption(error.field) + "» " + error.problem;
}

std::string_view judgeGroupTitle(JudgeGroup group)
{
    switch (group) {
    case JudgeGroup::Stage:
        return "Каскад";
    case JudgeGroup::Core:
        return "Осердя";
    case JudgeGroup::Primary:
        return "Первинна обмотка";
    case JudgeGroup::Secondary:
        return "Вторинна обмотка";
    case JudgeGroup::Wound:
        break;
    }
    return "Як намотано і що виміряно";
}

std::vector<judge::Field> judgeGroupFields(JudgeGroup group)
{
    using judge::Field;
    switch (group) {
    case JudgeGroup::Stage:
        return {Field::Pout, Field::Ea,    Field::Flow, Field::Fhigh, Field::Rn,    Field::Kkd,   Field::M,
                Field::Uc1,  Field::PaMax, Field::Ri,   Field::UaMin, Field::IaMax, Field::IaMin, Field::IaNorm};
    case JudgeGroup::Core:
        return {Field::CoreA, Field::CoreB, Field::CoreY, Field::CoreH, Field::Efficiency};
    case JudgeGroup::Primary:
        return {Field::N1, Field::D1, Field::S1, Field::Tpl1, Field::Layers1, Field::R1};
    case JudgeGroup::Secondary:
        return {Field::N2, Field::N2b, Field::N2c, Field::D2, Field::S2, Field::Tpl2, Field::Layers2, Field::R2};
    case JudgeGroup::Wound:
        break;
    }
    return {Field::Interfaces, Field::L1, Field::Ls};
}

std::string_view judgeClassChoice(winding::AmpClass ampClass)
{
    return ampClass == winding::AmpClass::A ? "A" : "AB (і B)";
}

std::string_view judgeSteelByKind()
{
    return "за видом осердя";
}

std::vector<InputGroup> judgeInputGroups(const judge::EntryTexts &texts, const JudgeChoices &choices, char separator)
{
    const auto caption = [](WindingOption option) { return std::string(windingOptionCaption(option)); };
    // The core's steel, its limit and the class, after its dimensions as the window shows them.
    const auto addChoices = [&](std::vector<FigureLine> &lines) {
        const winding::Steel steel = choices.steel.value_or(winding::defaultSteel(choices.kind));
        lines.push_back({caption(WindingOption::Steel),
                         choices.steel ? steelChoice(steel, separator)
                                       : std::string(judgeSteelByKind()) + ": " + steelChoice(steel, separator)});
        lines.push_back({caption(WindingOption::BLimit), choices.bLimit.empty() ? "межа сталі" : choices.bLimit});
        lines.push_back({caption(WindingOption::AmpClass), std::string(judgeClassChoice(choices.ampClass))});
    };
    std::vector<InputGroup> groups;
    for (JudgeGroup group : kJudgeGroups) {
        InputGroup g{std::string(judgeGroupTitle(group)), {}};
        if (group == JudgeGroup::Core)
            g.lines.push_back({"Вид", std::string(coreKindName(choices.kind))});
        for (judge::Field field : judgeGroupFields(group)) {
            if (field == judge::Field::Efficiency)
                addChoices(g.lines);
            std::string text = texts[static_cast<std::size_t>(field)];
            text.erase(0, text.find_first_not_of(' '));
            text.erase(text.find_last_not_of(' ') + 1);
            if (text.empty())
                continue;
            if (const std::string_view unit = judgeFieldUnit(field); !unit.empty())
                text += " " + std::string(unit);
            g.lines.push_back({judgeFieldCaption(field), text});
        }
        groups.push_back(std::move(g));
    }
    return groups;
}

} // namespace present
