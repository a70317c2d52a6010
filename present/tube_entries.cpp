#include "present/tube_entries.h"

#include "calc/tube/own_tubes.h"

#include "calc/number_format.h"
#include "calc/text_to_number.h"
#include "calc/tube/model_names.h"

#include <algorithm>
#include <cmath>

namespace present {

namespace {

using tube::RowTrust;

struct FieldRule {
    std::string_view caption;
    std::string_view name;   // as the red line names it
    std::string_view wanted; // what it must be
};

constexpr FieldRule kRules[kTubeFieldCount] = {
    {"Ea, В", "Ea", "числом більше 0 (В)"},
    {"Ug2, В", "Ug2", "числом більше 0 (В)"},
    {"Uc1, В", "Uc1", "від'ємним числом (В)"},
    {"Raa, Ом", "Raa", "числом більше 0 (Ом)"},
    {"m у плечі", "m", "числом від 1"},
    {"Відвід, %", "Відвід", "числом між 0 і 100 (% витків від B+)"},
    {"Розкачка, %", "Розкачка", "числом більше 0 і не більше 100 (%)"},
    {"Rk на лампу, Ом", "Rk", "числом більше 0 (Ом)"},
};

const FieldRule &rule(TubeField field)
{
    return kRules[static_cast<std::size_t>(field)];
}

TubeEntryProblem problem(TubeField field, const std::string &text)
{
    const FieldRule &r = rule(field);
    if (text.find_first_not_of(' ') == std::string::npos)
        return {field, "Введіть " + std::string(r.name) + ": воно має бути " + std::string(r.wanted) + "."};
    return {field, std::string(r.name) + " має бути " + std::string(r.wanted) + ", а не «" + text + "»."};
}

// A figure of the handbook's table (decimal point) with `separator`, and back.
std::string withSeparator(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

bool isTriodeSet(std::string_view name, const std::vector<tube::ModelSet> &sets)
{
    const std::optional<tube::ModelChoice> choice = tube::modelForTube(name, sets);
    return choice && tube::isTriodeForm(choice->set->params.form);
}

// The connection in the table's words: its kind, and the tap's text in % for ultralinear.
std::pair<TubeConnection, std::string> connectionOf(std::string_view words, char separator)
{
    if (words.starts_with("ultralinear "))
        return {TubeConnection::Ultralinear, withSeparator(std::string(words.substr(12)), '.', separator)};
    if (words == "triode")
        return {TubeConnection::Triode, {}};
    return {TubeConnection::Pentode, {}};
}

void setConnection(TubeEntries &e, std::string_view words, char separator)
{
    const auto [connection, tap] = connectionOf(words, separator);
    e.connection = connection;
    if (connection == TubeConnection::Ultralinear)
        e[TubeField::Tap] = tap;
}

std::optional<double> positive(std::optional<double> x)
{
    return x && *x > 0 ? x : std::nullopt;
}

// A handbook row of the validation table: its figures into the entries, with `separator`.
void takeRow(TubeEntries &e, const RowTrust &row, char separator)
{
    e[TubeField::Ea] = withSeparator(row.ea, '.', separator);
    e[TubeField::Uc1] = withSeparator(row.uc1, '.', separator);
    e[TubeField::Ug2] = withSeparator(row.ug2.empty() ? row.ea : row.ug2, '.', separator);
    e[TubeField::Raa] = withSeparator(row.raa, '.', separator);
    e.cathodeBias = !row.rk.empty();
    if (e.cathodeBias)
        e[TubeField::Rk] = withSeparator(row.rk, '.', separator);
    setConnection(e, row.connection, separator);
}

PublishedPoint publishedOf(const RowTrust &row)
{
    return {row.name,
            positive(parseDouble(row.raa, '.')),
            positive(std::optional<double>(row.pout)),
            positive(std::optional<double>(row.paMax)),
            row.ri,
            &row};
}

// The first row of the validation table for `name` whose Ea and Uc1 read as `ea` and `uc1`; with
// `anyPoint` the first row of the name.
const RowTrust *rowOf(std::string_view name, std::optional<double> ea, std::optional<double> uc1, bool anyPoint)
{
    for (const RowTrust &r : tube::builtInTrust()) {
        if (r.name != name)
            continue;
        if (anyPoint || (ea && uc1 && parseDouble(r.ea, '.') == ea && parseDouble(r.uc1, '.') == uc1))
            return &r;
    }
    return nullptr;
}

TubePoint firstWindowPoint(const TubeOpening &o, const TubeEntries &current, char separator)
{
    TubePoint point;
    TubeEntries &e = point.entries;
    e = current;
    e.tube = o.firstWindowTube;
    e[TubeField::Ea] = o.ea;
    e[TubeField::Uc1] = o.uc1;
    e[TubeField::M] = o.m;
    e[TubeField::Ug2] = o.ea;
    e.cathodeBias = false;
    PublishedPoint &p = point.published;
    p.tube = o.firstWindowTube;
    p.paMax = positive(parseDouble(o.paMax, separator));
    p.ri = positive(parseDouble(o.ri, separator));
    if (o.row) {
        const HandbookRowTexts &r = *o.row;
        if (!r.ug2.empty())
            e[TubeField::Ug2] = r.ug2;
        e[TubeField::Raa] = r.raa;
        e.cathodeBias = !r.rk.empty();
        if (e.cathodeBias)
            e[TubeField::Rk] = r.rk;
        setConnection(e, r.connection, separator);
        p.raa = positive(parseDouble(r.raa, separator));
        p.pout = positive(parseDouble(r.pout, separator));
        const auto table = [separator](const std::string &text) { return withSeparator(text, separator, '.'); };
        p.trust = tube::trustOfRow(o.firstWindowTube, table(r.ea), table(r.ug2), table(r.uc1), table(r.raa),
                                   table(r.rk), r.connection);
    } else if (const RowTrust *row =
                   rowOf(o.firstWindowTube, parseDouble(o.ea, separator), parseDouble(o.uc1, separator), false)) {
        // A design opened from a file names its tube but not the row: the row at its Ea and Uc1.
        takeRow(e, *row, separator);
        e[TubeField::Ea] = o.ea;
        e[TubeField::Uc1] = o.uc1;
        p.raa = publishedOf(*row).raa;
        p.pout = publishedOf(*row).pout;
        p.trust = row;
    }
    return point;
}

} // namespace

std::string_view tubeFieldCaption(TubeField field)
{
    return rule(field).caption;
}

std::string_view tubeConnectionCaption(TubeConnection connection, bool triodeSet)
{
    switch (connection) {
    case TubeConnection::Pentode:
        return "пентодне";
    case TubeConnection::Ultralinear:
        return "ультралінійне";
    case TubeConnection::Triode:
        break;
    }
    return triodeSet ? "тріод" : "тріодне";
}

std::string_view tubeBiasCaption(bool cathode)
{
    return cathode ? "катодне (Rk)" : "фіксоване";
}

bool tubeFieldUsed(const TubeEntries &e, TubeField field, bool triodeSet)
{
    switch (field) {
    case TubeField::Ug2:
        return !triodeSet && e.connection != TubeConnection::Triode;
    case TubeField::Tap:
        return !triodeSet && e.connection == TubeConnection::Ultralinear;
    case TubeField::Rk:
        return e.cathodeBias;
    default:
        return true;
    }
}

std::variant<tube::TubeRequest, TubeEntryProblem> readTubeEntries(const TubeEntries &e, char separator)
{
    tube::TubeRequest r;
    r.name = e.tube;
    r.sweep = true;
    r.curves = true;
    const auto read = [&](TubeField field, auto &&valid) -> std::optional<double> {
        const std::optional<double> x = parseDouble(e[field], separator);
        if (!x || !valid(*x))
            return std::nullopt;
        return x;
    };
    const auto above = [](double limit) { return [limit](double x) { return x > limit; }; };
    const bool screen = e.connection != TubeConnection::Triode;
    for (TubeField field : kAllTubeFields) {
        std::optional<double> x;
        switch (field) {
        case TubeField::Ea:
            x = read(field, above(0));
            if (x)
                r.ea = *x;
            break;
        case TubeField::Ug2:
            if (!screen)
                continue;
            x = read(field, above(0));
            if (x)
                r.ug2 = *x;
            break;
        case TubeField::Uc1:
            x = read(field, [](double v) { return v < 0; });
            if (x)
                r.uc1 = *x;
            break;
        case TubeField::Raa:
            x = read(field, above(0));
            if (x)
                r.raa = *x;
            break;
        case TubeField::M:
            x = read(field, [](double v) { return v >= 1; });
            if (x)
                r.m = *x;
            break;
        case TubeField::Tap:
            if (e.connection != TubeConnection::Ultralinear)
                continue;
            x = read(field, [](double v) { return v > 0 && v < 100; });
            if (x)
                r.tap = *x / 100;
            break;
        case TubeField::Drive:
            x = read(field, [](double v) { return v > 0 && v <= 100; });
            if (x)
                r.drive = *x / 100;
            break;
        case TubeField::Rk:
            if (!e.cathodeBias)
                continue;
            x = read(field, above(0));
            if (x)
                r.rk = *x;
            break;
        }
        if (!x)
            return problem(field, e[field]);
    }
    switch (e.connection) {
    case TubeConnection::Pentode:
        r.connection = tube::ConnectionChoice::Pentode;
        break;
    case TubeConnection::Ultralinear:
        r.connection = tube::ConnectionChoice::Ultralinear;
        break;
    case TubeConnection::Triode:
        r.connection = tube::ConnectionChoice::Triode;
        break;
    }
    r.bias = e.cathodeBias ? tube::Bias::Cathode : tube::Bias::Fixed;
    return r;
}

TubePoint tubePoint(std::string_view name, const TubeOpening &o, const TubeEntries &current,
                    const std::vector<tube::ModelSet> &sets, char separator)
{
    TubePoint point;
    if (!o.firstWindowTube.empty() && name == o.firstWindowTube) {
        point = firstWindowPoint(o, current, separator);
    } else if (const RowTrust *row = rowOf(name, std::nullopt, std::nullopt, true)) {
        point.entries = current;
        takeRow(point.entries, *row, separator);
        point.published = publishedOf(*row);
    } else {
        point.entries = current;
        // Fields not filled yet (the window opening on such a set: a builder's own tube) take the
        // first window's Ea, Uc1 and m.
        for (const auto &[field, text] :
             {std::pair{TubeField::Ea, &o.ea}, std::pair{TubeField::Uc1, &o.uc1}, std::pair{TubeField::M, &o.m}})
            if (point.entries[field].empty())
                point.entries[field] = *text;
        point.entries.cathodeBias = false;
        point.entries.connection = TubeConnection::Pentode;
        if (point.entries[TubeField::Ug2].empty())
            point.entries[TubeField::Ug2] = point.entries[TubeField::Ea];
        point.published.tube = std::string(name);
    }
    TubeEntries &e = point.entries;
    e.tube = std::string(name);
    if (o.kept && o.kept->name == name) {
        setConnection(e, o.kept->connection, separator);
        e[TubeField::Raa] = o.kept->raa;
    }
    if (isTriodeSet(name, sets))
        e.connection = TubeConnection::Triode;
    if (e[TubeField::M].empty())
        e[TubeField::M] = "1";
    if (e[TubeField::Drive].empty())
        e[TubeField::Drive] = "100";
    if (e[TubeField::Tap].empty())
        e[TubeField::Tap] = "40";
    return point;
}

std::string openingTube(const TubeOpening &o, const std::vector<std::string> &tubes)
{
    if (!o.firstWindowTube.empty())
        return o.firstWindowTube;
    if (o.kept && std::find(tubes.begin(), tubes.end(), o.kept->name) != tubes.end())
        return o.kept->name;
    return tubes.empty() ? std::string() : tubes.front();
}

std::vector<std::string> tubeChoice(const TubeOpening &o, const std::vector<tube::ModelSet> &sets)
{
    std::vector<std::string> tubes = tube::modelledTubes(sets);
    if (!o.firstWindowTube.empty() && std::find(tubes.begin(), tubes.end(), o.firstWindowTube) == tubes.end())
        tubes.insert(tubes.begin(), o.firstWindowTube);
    return tubes;
}

KeptTubeTexts keptTubeTexts(const TubeEntries &e, const tube::TubeAnalysis &analysis, char separator)
{
    KeptTubeTexts kept;
    kept.name = e.tube;
    if (analysis.model) {
        kept.source = analysis.model->set->source();
        if (analysis.model->set->own)
            kept.ownSet = tube::ownTubesCsv({*analysis.model->set});
    }
    switch (e.connection) {
    case TubeConnection::Pentode:
        kept.connection = "pentode";
        break;
    case TubeConnection::Ultralinear: {
        // The tap as the handbook's table writes it: the general number format with a decimal point.
        const std::optional<double> tap = parseDouble(e[TubeField::Tap], separator);
        kept.connection = "ultralinear " + (tap ? formatGeneral(static_cast<ext::Real>(*tap), '.') : e[TubeField::Tap]);
        break;
    }
    case TubeConnection::Triode:
        kept.connection = "triode";
        break;
    }
    kept.raa = e[TubeField::Raa];
    return kept;
}

std::optional<DesignTube> designTube(const TubeOpening &o, double ea, double uc1, double m, double raa, double paMax,
                                     const std::vector<tube::ModelSet> &sets, char separator)
{
    if (o.firstWindowTube.empty())
        return std::nullopt;
    // The calculated design's figures stand for the first window's.
    const auto text = [separator](double x) { return formatGeneral(static_cast<ext::Real>(x), separator); };
    TubeOpening designed = o;
    designed.ea = text(ea);
    designed.uc1 = text(uc1);
    designed.m = text(m);
    TubePoint point = tubePoint(o.firstWindowTube, designed, TubeEntries{}, sets, separator);
    TubeEntries &e = point.entries;
    if (e[TubeField::Ug2].empty())
        e[TubeField::Ug2] = e[TubeField::Ea];
    if (e[TubeField::Raa].empty())
        e[TubeField::Raa] = text(raa);
    const auto read = readTubeEntries(e, separator);
    const auto *request = std::get_if<tube::TubeRequest>(&read);
    if (!request)
        return std::nullopt;
    point.published.paMax = paMax > 0 ? std::optional<double>(paMax) : std::nullopt;
    return DesignTube{*request, point.published};
}

std::vector<tube::ModelSet> withKeptOwnSet(std::vector<tube::ModelSet> sets, const TubeOpening &o)
{
    if (!o.kept || o.kept->ownSet.empty())
        return sets;
    std::vector<tube::ModelSet> builtIn;
    for (const tube::ModelSet &set : sets)
        if (!set.own)
            builtIn.push_back(set);
    tube::OwnTubesRead read = tube::parseOwnTubes(o.kept->ownSet, builtIn);
    if (read.sets.size() != 1 || !read.broken.empty())
        return sets; // not a set this program can draw: the tube is then one without a model
    const bool mine = std::any_of(sets.begin(), sets.end(), [&](const tube::ModelSet &set) {
        return set.own && set.name == read.sets.front().name;
    });
    if (!mine)
        sets.push_back(std::move(read.sets.front()));
    return sets;
}

bool riFieldEmpty(std::string_view text, char separator)
{
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return true;
    const std::optional<ext::Real> value = parseNumber(text, separator);
    return value && *value == 0;
}

PublishedPoint publishedAt(std::string_view name, double ea, double uc1, double paMax)
{
    PublishedPoint p;
    if (const RowTrust *row = rowOf(name, ea, uc1, false))
        p = publishedOf(*row);
    p.tube = std::string(name);
    p.paMax = paMax > 0 ? std::optional<double>(paMax) : std::nullopt;
    return p;
}

std::optional<SheetTube> sheetTube(const std::optional<DesignTube> &tube, const std::vector<tube::ModelSet> &sets)
{
    if (!tube)
        return std::nullopt;
    tube::TubeRequest request = tube->request;
    request.curves = true;
    SheetTube shown{tube::analyseTube(request, sets), tube->published};
    if (shown.analysis.refusal || !shown.analysis.model)
        return std::nullopt;
    return shown;
}

} // namespace present
