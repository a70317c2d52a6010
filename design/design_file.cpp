#include "design/design_file.h"

#include "calc/text_to_number.h"
#include "calc/winding/options.h"
#include "design/text_position.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <set>

#ifndef VALVORIX_VERSION
#error "the build names the program's version (VALVORIX_VERSION)"
#endif

namespace design {

using Json = nlohmann::ordered_json;

struct KeptMembers {
    Json json;
};

namespace {

// The members of a design, in the order a new file has them.
constexpr std::string_view kFormat = "format";
constexpr std::string_view kVersion = "formatVersion";
constexpr std::string_view kProgram = "program";
constexpr std::string_view kSeparator = "decimalSeparator";
constexpr std::string_view kFirstWindow = "firstWindow";
constexpr std::string_view kTubeName = "handbookTube";
constexpr std::string_view kCoreKind = "coreKind";
constexpr std::string_view kTransformerWindow = "transformerWindow";
constexpr std::string_view kAnalysis = "analysis";
constexpr std::string_view kTubeModel = "tubeModel";
constexpr std::string_view kJudge = "judge";
constexpr std::string_view kJudgeKind = "kind";
constexpr std::array<std::string_view, 4> kTubeModelNames = {"name", "source", "connection", "Raa"};
constexpr std::string_view kTubeModelOwnSet = "ownSet";

constexpr std::string_view kText = "текст у лапках";
constexpr std::string_view kObject = "об'єкт {…}";

std::string_view coreKey(CoreType kind)
{
    return kind == CoreType::ShShaped ? "sh" : "gp";
}

std::string join(std::string_view object, std::string_view member)
{
    return object.empty() ? std::string(member) : std::string(object) + "." + std::string(member);
}

// What a JSON value is, for a message: its type and, for a short scalar, the value itself.
std::string describe(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string: {
        // At most 40 bytes of it, never cutting a character.
        const std::string &text = value.get_ref<const std::string &>();
        std::size_t end = std::min<std::size_t>(text.size(), 40);
        while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        return "текст \"" + text.substr(0, end) + (end < text.size() ? "…\"" : "\"");
    }
    case Json::value_t::boolean:
        return "логічне значення " + value.dump();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "число " + value.dump();
    case Json::value_t::null:
        return "null";
    case Json::value_t::array:
        return "масив […]";
    default:
        return "об'єкт {…}";
    }
}

// A refused file, carried out of the nested readers.
struct Refused {
    ReadError error;
};

[[noreturn]] void refuse(Problem problem, std::string member, std::string_view expected, std::string found)
{
    ReadError error;
    error.problem = problem;
    error.member = std::move(member);
    error.expected = std::string(expected);
    error.found = std::move(found);
    throw Refused{std::move(error)};
}

// Keeps track of the objects being parsed: a member named twice, and nesting beyond the limit.
class NestingCheck {
public:
    bool operator()(int, Json::parse_event_t event, Json &parsed)
    {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            if (static_cast<int>(m_frames.size()) >= kDepthLimit)
                refuse(Problem::TooDeep, path(), {}, {});
            m_frames.push_back({event == Json::parse_event_t::object_start, {}, {}});
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            if (!m_frames.empty())
                m_frames.pop_back();
            break;
        case Json::parse_event_t::key: {
            Frame &frame = m_frames.back();
            frame.key = parsed.get<std::string>();
            if (!frame.keys.insert(frame.key).second)
                refuse(Problem::RepeatedMember, path(), {}, {});
            break;
        }
        case Json::parse_event_t::value:
            break;
        }
        return true;
    }

private:
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string key; // the member being read
    };

    std::string path() const
    {
        std::string out;
        for (const Frame &frame : m_frames) {
            if (!frame.object)
                out += "[]";
            else if (!frame.key.empty())
                out = join(out, frame.key);
        }
        return out;
    }

    std::vector<Frame> m_frames;
};

// Reads the members of one design out of a parsed object, collecting those that are missing.
class MemberReader {
public:
    explicit MemberReader(std::vector<std::string> &missing) : m_missing(missing) {}

    // The object member `name` of `parent` (at `parentPath`), or null when it is missing.
    const Json *object(const Json &parent, std::string_view parentPath, std::string_view name, bool optional)
    {
        const auto it = parent.find(name);
        if (it == parent.end()) {
            if (!optional)
                m_missing.push_back(join(parentPath, name));
            return nullptr;
        }
        if (!it->is_object())
            refuse(Problem::WrongType, join(parentPath, name), kObject, describe(*it));
        return &*it;
    }

    // The text member `name` of `parent` into `out`; `out` keeps its start-up text when missing.
    void text(const Json *parent, std::string_view parentPath, std::string_view name, std::string &out)
    {
        if (!parent)
            return;
        const auto it = parent->find(name);
        if (it == parent->end()) {
            m_missing.push_back(join(parentPath, name));
            return;
        }
        if (!it->is_string())
            refuse(Problem::WrongType, join(parentPath, name), kText, describe(*it));
        out = it->get<std::string>();
    }

    // A text member that a file of an earlier minor version may lack: `out` keeps its default then.
    void optionalText(const Json *parent, std::string_view parentPath, std::string_view name, std::string &out)
    {
        if (parent && parent->contains(name))
            text(parent, parentPath, name, out);
    }

    // A text member that must be one of a few values.
    void choice(const Json *parent, std::string_view parentPath, std::string_view name, std::string &out,
                bool (*allowed)(std::string_view), std::string_view expected)
    {
        std::string value = out;
        text(parent, parentPath, name, value);
        if (!allowed(value))
            refuse(Problem::BadValue, join(parentPath, name), expected, value);
        out = std::move(value);
    }

private:
    std::vector<std::string> &m_missing;
};

bool isCoreKey(std::string_view text)
{
    return text == "sh" || text == "gp";
}

bool isSeparator(std::string_view text)
{
    return text == "," || text == ".";
}

bool isDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isGrade(std::string_view text)
{
    return text.empty() || text == "1" || text == "2";
}

bool isSteel(std::string_view text)
{
    return text.empty() || winding::steelFromKey(text).has_value();
}

bool isInterfaceCount(std::string_view text)
{
    return text.empty() || (isDigits(text) && text != std::string(text.size(), '0'));
}

bool isAmpClass(std::string_view text)
{
    return text.empty() || text == "A" || text == "AB";
}

bool isJudgeInterfaces(std::string_view text)
{
    return text == judge::kUnknownInterfacesName || isInterfaceCount(text);
}

// "MAJOR.MINOR" into its two numbers.
std::optional<std::pair<int, int>> versionNumbers(std::string_view text)
{
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || !isDigits(text.substr(0, point)) || !isDigits(text.substr(point + 1)))
        return std::nullopt;
    int major = 0, minor = 0;
    std::from_chars(text.data(), text.data() + point, major);
    std::from_chars(text.data() + point + 1, text.data() + text.size(), minor);
    return std::pair{major, minor};
}

std::string versionText(int major, int minor)
{
    return std::to_string(major) + "." + std::to_string(minor);
}

void checkFormat(const Json &root, std::string &savedBy)
{
    if (const auto program = root.find(kProgram); program != root.end() && program->is_string())
        savedBy = program->get<std::string>();
    const auto format = root.find(kFormat);
    if (format == root.end())
        refuse(Problem::NotADesign, std::string(kFormat), {}, {});
    if (!format->is_string() || format->get_ref<const std::string &>() != kFormatName)
        refuse(Problem::NotADesign, std::string(kFormat), {},
               format->is_string() ? format->get<std::string>() : format->dump());
    const auto version = root.find(kVersion);
    if (version == root.end())
        refuse(Problem::BadVersion, std::string(kVersion), {}, {});
    const std::optional<std::pair<int, int>> numbers =
        version->is_string() ? versionNumbers(version->get_ref<const std::string &>()) : std::nullopt;
    if (!numbers || numbers->first < 1)
        refuse(Problem::BadVersion, std::string(kVersion), {},
               version->is_string() ? version->get<std::string>() : version->dump());
    if (numbers->first > kFormatMajor) {
        ReadError error;
        error.problem = Problem::NewerVersion;
        error.member = std::string(kVersion);
        error.found = version->get<std::string>();
        error.savedBy = savedBy;
        throw Refused{std::move(error)};
    }
}

Design readMembers(const Json &root, std::vector<std::string> &missing)
{
    Design design;
    MemberReader read(missing);

    std::string separator(1, design.decimalSeparator);
    read.choice(&root, {}, kSeparator, separator, isSeparator, "\",\" або \".\"");
    design.decimalSeparator = separator[0];

    const Json *first = read.object(root, {}, kFirstWindow, false);
    for (std::size_t i = 0; i < design.stage.size(); ++i)
        read.text(first, kFirstWindow, kStageFieldNames[i], design.stage[i]);
    read.text(&root, {}, kTubeName, design.tubeName);

    std::string core(coreKey(design.core));
    read.choice(&root, {}, kCoreKind, core, isCoreKey, "\"sh\" (Ш подібний) або \"gp\" (Г, або П подібний)");
    design.core = core == "sh" ? CoreType::ShShaped : CoreType::GOrPShaped;

    const Json *second = read.object(root, {}, kTransformerWindow, false);
    for (std::size_t i = 0; i < design.transformer.size(); ++i)
        read.text(second, kTransformerWindow, kTransformerFieldNames[i], design.transformer[i]);

    if (const Json *analysis = read.object(root, {}, kAnalysis, false)) {
        using enum AnalysisOption;
        struct Check {
            AnalysisOption option;
            bool (*allowed)(std::string_view);
            std::string_view expected;
        };
        const Check checks[] = {
            {Grade, isGrade, "\"1\", \"2\" або \"\""},
            {Steel, isSteel, "\"hot-rolled\", \"cold-rolled-no\", \"grain-oriented\", \"amorphous\" або \"\""},
            {Interfaces, isInterfaceCount, "ціле число від 1 або \"\" (автоматично)"},
            {AmpClass, isAmpClass, "\"A\", \"AB\" або \"\""},
        };
        for (std::size_t i = 0; i < kAnalysisOptionCount; ++i) {
            const auto option = static_cast<AnalysisOption>(i);
            const auto check = std::find_if(std::begin(checks), std::end(checks),
                                            [option](const Check &c) { return c.option == option; });
            if (option == Ul || option == Taps)
                read.optionalText(analysis, kAnalysis, kAnalysisOptionNames[i], design.analysis[option]);
            else if (check == std::end(checks))
                read.text(analysis, kAnalysis, kAnalysisOptionNames[i], design.analysis[option]);
            else
                read.choice(analysis, kAnalysis, kAnalysisOptionNames[i], design.analysis[option], check->allowed,
                            check->expected);
        }
    }

    if (const Json *model = read.object(root, {}, kTubeModel, true)) {
        TubeModelTexts texts;
        std::string *members[] = {&texts.name, &texts.source, &texts.connection, &texts.raa};
        for (std::size_t i = 0; i < kTubeModelNames.size(); ++i)
            read.text(model, kTubeModel, kTubeModelNames[i], *members[i]);
        if (model->contains(kTubeModelOwnSet)) // only a builder's own tube has it
            read.text(model, kTubeModel, kTubeModelOwnSet, texts.ownSet);
        design.tubeModel = std::move(texts);
    }

    if (const Json *entries = read.object(root, {}, kJudge, true)) {
        JudgeTexts texts;
        std::string kind(coreKey(texts.kind));
        read.choice(entries, kJudge, kJudgeKind, kind, isCoreKey, "\"sh\" або \"gp\"");
        texts.kind = kind == "sh" ? CoreType::ShShaped : CoreType::GOrPShaped;
        for (const judge::FieldInfo &entry : judge::fieldInfos()) {
            std::string &text = texts.fields[static_cast<std::size_t>(entry.field)];
            if (entry.field == judge::Field::Interfaces)
                read.choice(entries, kJudge, entry.name, text, isJudgeInterfaces,
                            "ціле число від 1, \"unknown\" (не знаю) або \"\"");
            else
                read.text(entries, kJudge, entry.name, text);
        }
        design.judge = std::move(texts);
    }
    return design;
}

// Sets `object[name]`: in place when the member is there, at the end otherwise.
void put(Json &object, std::string_view name, Json value)
{
    object[std::string(name)] = std::move(value);
}

// The object member `name` of `parent`, made an empty object when it is missing.
Json &objectIn(Json &parent, std::string_view name)
{
    Json &member = parent[std::string(name)];
    if (!member.is_object())
        member = Json::object();
    return member;
}

// The version the written file claims: ours, or the read file's later minor version, whose
// members it keeps.
std::string writtenVersion(const Json &document)
{
    const auto version = document.find(kVersion);
    if (version != document.end() && version->is_string())
        if (const auto numbers = versionNumbers(version->get_ref<const std::string &>());
            numbers && numbers->first == kFormatMajor && numbers->second > kFormatMinor)
            return version->get<std::string>();
    return versionText(kFormatMajor, kFormatMinor);
}

// A number text rewritten for another separator; other texts unchanged.
void rewriteNumber(std::string &text, char from, char to)
{
    if (from == to || text.find(from) == std::string::npos || !parseNumber(text, from))
        return;
    std::replace(text.begin(), text.end(), from, to);
}

// A taps list rewritten for another separator: each number of it (split at ';' when it holds one,
// else at ','), with the list split at ';' when a decimal comma would otherwise split a number.
void rewriteTapList(std::string &text, char from, char to)
{
    if (from == to || text.find(from) == std::string::npos)
        return;
    const char glue = text.find(';') != std::string::npos ? ';' : ',';
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(glue, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    bool comma = false;
    for (std::string &part : parts) {
        const std::size_t first = part.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        const std::size_t last = part.find_last_not_of(" \t");
        std::string number = part.substr(first, last - first + 1);
        rewriteNumber(number, from, to);
        comma = comma || number.find(',') != std::string::npos;
        part = part.substr(0, first) + number + part.substr(last + 1);
    }
    const char newGlue = glue == ',' && comma ? ';' : glue;
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? std::string(1, newGlue) : std::string()) + parts[i];
    text = std::move(out);
}

} // namespace

Design::Design()
{
    for (std::size_t i = 0; i < stage.size(); ++i)
        stage[i] = std::string(kStageFieldDefaults[i]);
    for (std::size_t i = 0; i < transformer.size(); ++i)
        transformer[i] = std::string(kTransformerFieldDefaults[i]);
}

bool sameTexts(const Design &a, const Design &b)
{
    return a.stage == b.stage && a.transformer == b.transformer && a.core == b.core && a.tubeName == b.tubeName &&
           a.decimalSeparator == b.decimalSeparator && a.analysis == b.analysis && a.tubeModel == b.tubeModel &&
           a.judge == b.judge;
}

std::variant<ReadDesign, ReadError> readDesign(std::string_view bytes)
{
    if (const std::optional<std::size_t> bad = firstInvalidUtf8(bytes)) {
        ReadError error;
        error.problem = Problem::NotUtf8;
        const TextPosition at = textPosition(bytes, *bad);
        error.line = at.line;
        error.column = at.column;
        return error;
    }
    ReadDesign result;
    try {
        Json root;
        try {
            root = Json::parse(bytes.begin(), bytes.end(), NestingCheck{});
        } catch (const Json::parse_error &e) {
            ReadError error;
            error.problem = Problem::NotJson;
            // The position of the character the parser stopped at, counted from 1.
            const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
            error.atEnd = offset >= bytes.size();
            const TextPosition at = textPosition(bytes, std::min(offset, bytes.size()));
            error.line = at.line;
            error.column = at.column;
            return error;
        } catch (const Json::out_of_range &) {
            ReadError error;
            error.problem = Problem::NumberTooLarge;
            return error;
        }
        if (!root.is_object()) {
            ReadError error;
            error.problem = Problem::NotAnObject;
            error.found = describe(root);
            return error;
        }
        checkFormat(root, result.savedBy);
        result.design = readMembers(root, result.missing);
        auto kept = std::make_shared<KeptMembers>();
        kept->json = std::move(root);
        result.design.kept = std::move(kept);
    } catch (const Refused &refused) {
        ReadError error = refused.error;
        if (error.savedBy.empty())
            error.savedBy = result.savedBy;
        return error;
    }
    return result;
}

std::string writeDesign(const Design &design, std::string_view program)
{
    Json document = design.kept ? design.kept->json : Json::object();
    put(document, kFormat, std::string(kFormatName));
    put(document, kVersion, writtenVersion(document));
    put(document, kProgram, std::string(program));
    put(document, kSeparator, std::string(1, design.decimalSeparator));

    Json &first = objectIn(document, kFirstWindow);
    for (std::size_t i = 0; i < design.stage.size(); ++i)
        put(first, kStageFieldNames[i], design.stage[i]);
    put(document, kTubeName, design.tubeName);
    put(document, kCoreKind, std::string(coreKey(design.core)));
    Json &second = objectIn(document, kTransformerWindow);
    for (std::size_t i = 0; i < design.transformer.size(); ++i)
        put(second, kTransformerFieldNames[i], design.transformer[i]);

    Json &analysis = objectIn(document, kAnalysis);
    for (std::size_t i = 0; i < kAnalysisOptionCount; ++i) {
        const auto option = static_cast<AnalysisOption>(i);
        if ((option == AnalysisOption::Ul || option == AnalysisOption::Taps) && design.analysis.texts[i].empty())
            analysis.erase(std::string(kAnalysisOptionNames[i])); // no taps: the member of format 1.0's files
        else
            put(analysis, kAnalysisOptionNames[i], design.analysis.texts[i]);
    }

    if (design.tubeModel) {
        Json &model = objectIn(document, kTubeModel);
        const std::string *members[] = {&design.tubeModel->name, &design.tubeModel->source,
                                        &design.tubeModel->connection, &design.tubeModel->raa};
        for (std::size_t i = 0; i < kTubeModelNames.size(); ++i)
            put(model, kTubeModelNames[i], *members[i]);
        if (design.tubeModel->ownSet.empty())
            model.erase(std::string(kTubeModelOwnSet));
        else
            put(model, kTubeModelOwnSet, design.tubeModel->ownSet);
    } else {
        document.erase(std::string(kTubeModel));
    }

    if (design.judge) {
        Json &entries = objectIn(document, kJudge);
        put(entries, kJudgeKind, std::string(coreKey(design.judge->kind)));
        for (const judge::FieldInfo &entry : judge::fieldInfos())
            put(entries, entry.name, design.judge->fields[static_cast<std::size_t>(entry.field)]);
    } else {
        document.erase(std::string(kJudge));
    }
    // A text that is not UTF-8 (from a command line) is written with U+FFFD in place of its bad bytes.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string programName()
{
    return std::string("Valvorix ") + VALVORIX_VERSION;
}

Design withSeparator(Design design, char separator)
{
    const char from = design.decimalSeparator;
    const auto rewrite = [&](std::string &text) { rewriteNumber(text, from, separator); };
    std::for_each(design.stage.begin(), design.stage.end(), rewrite);
    std::for_each(design.transformer.begin(), design.transformer.end(), rewrite);
    using enum AnalysisOption;
    for (AnalysisOption option : {BLimit, Ri, Temperature, Mu, Mismatch, Ul})
        rewrite(design.analysis[option]);
    rewriteTapList(design.analysis[Taps], from, separator);
    if (design.tubeModel)
        rewrite(design.tubeModel->raa);
    if (design.judge)
        std::for_each(design.judge->fields.begin(), design.judge->fields.end(), rewrite);
    design.decimalSeparator = separator;
    return design;
}

} // namespace design
