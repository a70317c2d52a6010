#include "handbook/zuvazozi/tube_table.h"

#include <stdexcept>

namespace zuvazozi {

namespace {

constexpr size_t kColumns = 7;

std::vector<std::string> splitCsvLine(std::string_view line, size_t lineNumber)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"' && fields.back().empty()) {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (quoted)
        throw std::runtime_error("tube table line " + std::to_string(lineNumber) + ": unterminated quote");
    return fields;
}

} // namespace

bool isTableFigure(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    const size_t point = text.find('.');
    const auto whole = text.substr(0, point);
    const auto fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    auto digits = [](std::string_view s) {
        if (s.empty())
            return false;
        for (char c : s)
            if (c < '0' || c > '9')
                return false;
        return true;
    };
    return digits(whole) && (point == std::string_view::npos || digits(fraction));
}

std::string withDecimalSeparator(std::string_view figure, std::string_view separator)
{
    std::string out;
    for (char c : figure) {
        if (c == '.')
            out += separator;
        else
            out += c;
    }
    return out;
}

std::vector<Tube> parseTubeTable(std::string_view csv)
{
    std::vector<Tube> tubes;
    size_t lineNumber = 0;
    bool headerSeen = false;
    while (!csv.empty()) {
        const size_t end = csv.find('\n');
        std::string_view line = csv.substr(0, end);
        csv = end == std::string_view::npos ? std::string_view() : csv.substr(end + 1);
        ++lineNumber;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.starts_with('#'))
            continue;
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        auto fields = splitCsvLine(line, lineNumber);
        if (fields.size() != kColumns)
            throw std::runtime_error("tube table line " + std::to_string(lineNumber) + ": " +
                                     std::to_string(fields.size()) + " fields instead of " + std::to_string(kColumns));
        Tube tube{std::move(fields[0]), std::move(fields[1]), std::move(fields[2]), std::move(fields[3]),
                  std::move(fields[4]), std::move(fields[5]), std::move(fields[6])};
        for (const auto *figure : {&tube.uc1, &tube.paMax, &tube.ri, &tube.iaNorm})
            if (!isTableFigure(*figure))
                throw std::runtime_error("tube table line " + std::to_string(lineNumber) + ": \"" + *figure +
                                         "\" is not a number");
        if (tube.name.empty() || tube.source.empty())
            throw std::runtime_error("tube table line " + std::to_string(lineNumber) + ": name or source missing");
        tubes.push_back(std::move(tube));
    }
    return tubes;
}

} // namespace zuvazozi
