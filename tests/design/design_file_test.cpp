// The design file's format: what is written, what reads back, what is kept and what is refused.
#include "design/design_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using design::Design;
using design::Problem;
using Json = nlohmann::ordered_json;

// The worked case as the windows hold it in a locale with the decimal comma.
Design workedDesign()
{
    Design d;
    d.stage = {"40", "400", "60", "20000", "90", "85", "2", "-30", "20", "15000", "80", "170", "12", "60"};
    d.transformer = {"3", "6", "1,5", "4,5", "70", "85"};
    d.tubeName = "6П3С-Е";
    d.decimalSeparator = ',';
    return d;
}

design::ReadDesign readOk(std::string_view bytes)
{
    auto read = design::readDesign(bytes);
    if (const auto *error = std::get_if<design::ReadError>(&read)) {
        ADD_FAILURE() << "refused: problem " << static_cast<int>(error->problem) << " at " << error->member << " line "
                      << error->line << " column " << error->column;
        return {};
    }
    return std::get<design::ReadDesign>(std::move(read));
}

design::ReadError readRefused(std::string_view bytes)
{
    auto read = design::readDesign(bytes);
    if (!std::holds_alternative<design::ReadError>(read)) {
        ADD_FAILURE() << "read: " << bytes;
        return {};
    }
    return std::get<design::ReadError>(read);
}

std::vector<std::string> keysOf(const Json &object)
{
    std::vector<std::string> keys;
    for (const auto &item : object.items())
        keys.push_back(item.key());
    return keys;
}

std::string fileText(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DesignFile, EveryTextReadsBackUnchangedAndWritesTheSameBytesAgain)
{
    Design d = workedDesign();
    d.core = CoreType::GOrPShaped;
    d.stage[3] = "2,"; // an unfinished entry stays as typed
    d.stage[9] = "";
    d.transformer[4] = " 7e1 ";
    d.analysis[design::AnalysisOption::Steel] = "grain-oriented";
    d.analysis[design::AnalysisOption::BLimit] = "1,1";
    d.analysis[design::AnalysisOption::Interfaces] = "3";
    d.analysis[design::AnalysisOption::Temperature] = "75,5";
    d.analysis[design::AnalysisOption::Mu] = "abc"; // a text the row marks as wrong, kept all the same
    d.tubeModel = design::TubeModelTexts{"6П3С (тріод)", "довідник, с. 12", "triode", "5000"};
    design::JudgeTexts judge;
    judge.kind = CoreType::GOrPShaped;
    judge.fields[static_cast<std::size_t>(judge::Field::N1)] = "2400";
    judge.fields[static_cast<std::size_t>(judge::Field::Interfaces)] = "unknown";
    judge.fields[static_cast<std::size_t>(judge::Field::L1)] = "\"15\"\n\\";
    d.judge = judge;

    const std::string bytes = design::writeDesign(d, "Valvorix test");
    const design::ReadDesign read = readOk(bytes);
    EXPECT_TRUE(design::sameTexts(read.design, d));
    EXPECT_TRUE(read.missing.empty());
    EXPECT_EQ(read.savedBy, "Valvorix test");
    EXPECT_EQ(design::writeDesign(read.design, "Valvorix test"), bytes);
}

TEST(DesignFile, TheDocumentedExampleIsWhatTheProgramWritesForTheWorkedCase)
{
    const std::string example = fileText(VALVORIX_DESIGN_EXAMPLE);
    ASSERT_FALSE(example.empty());
    const design::ReadDesign read = readOk(example);
    Design expected = workedDesign();
    expected.judge = read.design.judge; // the example shows a judge's entries too; checked below
    EXPECT_TRUE(design::sameTexts(read.design, expected));
    ASSERT_TRUE(read.design.judge.has_value());
    EXPECT_EQ(read.design.judge->fields[static_cast<std::size_t>(judge::Field::N1)], "1640");
    EXPECT_EQ(read.design.judge->fields[static_cast<std::size_t>(judge::Field::Interfaces)], "unknown");
    EXPECT_FALSE(read.design.tubeModel.has_value());
    EXPECT_EQ(read.savedBy, design::programName());

    Design fresh = read.design;
    fresh.kept = nullptr; // as if typed into the windows, never read
    EXPECT_EQ(design::writeDesign(fresh, design::programName()), example);
}

TEST(DesignFile, ANewDesignHasEveryMemberInTheFormatsOrder)
{
    const Json written = Json::parse(design::writeDesign(Design{}, "p"));
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"format", "formatVersion", "program", "decimalSeparator", "firstWindow",
                                        "handbookTube", "coreKind", "transformerWindow", "analysis"}));
    EXPECT_EQ(written["format"], "valvorix-design");
    EXPECT_EQ(written["formatVersion"], "1.1");
    EXPECT_EQ(keysOf(written["firstWindow"]),
              (std::vector<std::string>{"Pout", "Ea", "Flow", "Fhigh", "Rn", "Kkd", "M", "Uc1", "PaMax", "Ri", "UaMin",
                                        "IaMax", "IaMin", "IaNorm"}));
    EXPECT_EQ(written["firstWindow"]["Fhigh"], "20000");
    EXPECT_EQ(keysOf(written["transformerWindow"]),
              (std::vector<std::string>{"CoreA", "CoreB", "CoreY", "CoreH", "Iz", "Efficiency"}));
    EXPECT_EQ(written["transformerWindow"]["Efficiency"], "85");
    EXPECT_EQ(keysOf(written["analysis"]), (std::vector<std::string>{"grade", "steel", "bLimit", "interfaces", "ri",
                                                                     "class", "temperature", "mu", "mismatch"}));
}

// A file of a later minor version, with members this program does not know at three levels.
constexpr std::string_view kLaterFile = R"({
  "format": "valvorix-design",
  "note": {"by": "a later version", "list": [1, 2, {"x": null}]},
  "formatVersion": "1.4",
  "program": "Valvorix 1.9",
  "decimalSeparator": ".",
  "firstWindow": {"Pout": "25", "PoutUnit": "W", "Ea": "300", "Flow": "40", "Fhigh": "16000", "Rn": "8",
                  "Kkd": "80", "M": "1", "Uc1": "-20", "PaMax": "12", "Ri": "22000", "UaMin": "60",
                  "IaMax": "120", "IaMin": "8", "IaNorm": "45"},
  "handbookTube": "EL84",
  "coreKind": "gp",
  "transformerWindow": {"CoreA": "2.5", "CoreB": "3", "CoreY": "1.2", "CoreH": "3.6", "Iz": "50",
                        "Efficiency": "80"},
  "analysis": {"grade": "1", "steel": "", "bLimit": "", "interfaces": "", "ri": "", "class": "A",
               "temperature": "60", "mu": "", "mismatch": "", "leakageModel": "v2"},
  "tubeModel": {"name": "EL84 ul", "source": "s", "connection": "ultralinear", "Raa": "8000", "fit": [0.1]}
})";

TEST(DesignFile, MembersOfALaterVersionAreKeptInTheirPlaceWhenTheDesignIsWrittenAgain)
{
    design::ReadDesign read = readOk(kLaterFile);
    EXPECT_TRUE(read.missing.empty());
    EXPECT_EQ(read.design.stage[0], "25");
    EXPECT_EQ(read.design.core, CoreType::GOrPShaped);
    ASSERT_TRUE(read.design.tubeModel.has_value());
    EXPECT_EQ(read.design.tubeModel->connection, "ultralinear");
    EXPECT_EQ(read.design.analysis[design::AnalysisOption::AmpClass], "A");

    read.design.stage[0] = "30";
    read.design.analysis[design::AnalysisOption::Grade] = "2";
    const Json original = Json::parse(kLaterFile);
    const Json written = Json::parse(design::writeDesign(read.design, "Valvorix now"));
    EXPECT_EQ(keysOf(written), keysOf(original));
    EXPECT_EQ(written["note"], original["note"]);
    EXPECT_EQ(written["formatVersion"], "1.4") << "the kept members are those of 1.4";
    EXPECT_EQ(written["program"], "Valvorix now");
    EXPECT_EQ(keysOf(written["firstWindow"]), keysOf(original["firstWindow"]));
    EXPECT_EQ(written["firstWindow"]["PoutUnit"], "W");
    EXPECT_EQ(written["firstWindow"]["Pout"], "30");
    EXPECT_EQ(written["analysis"]["leakageModel"], "v2");
    EXPECT_EQ(written["analysis"]["grade"], "2");
    EXPECT_EQ(written["tubeModel"]["fit"], original["tubeModel"]["fit"]);
}

TEST(DesignFile, AMemberAnOlderFileLacksTakesTheStartUpTextAndIsNamed)
{
    Json old = Json::parse(design::writeDesign(workedDesign(), "Valvorix 1.0"));
    old["transformerWindow"].erase("Iz");
    old.erase("analysis");
    old.erase("handbookTube");
    const design::ReadDesign read = readOk(old.dump());
    EXPECT_EQ(read.missing, (std::vector<std::string>{"handbookTube", "transformerWindow.Iz", "analysis"}));
    EXPECT_EQ(read.design.transformer[4], "0");
    EXPECT_EQ(read.design.tubeName, "");
    EXPECT_EQ(read.design.analysis, design::AnalysisTexts{});
    EXPECT_EQ(read.design.stage[0], "40");
    // The optional members are not missing when absent.
    EXPECT_FALSE(read.design.judge.has_value());
    EXPECT_FALSE(read.design.tubeModel.has_value());
}

// The screen tap fraction and the loudspeaker taps read back as typed; a design without them (as
// every file of format 1.0) has neither member, and a file that lacks them has no taps and misses
// nothing.
TEST(DesignFile, TheTapsReadBackAndAFileWithoutThemHasNone)
{
    Design d = workedDesign();
    d.analysis[design::AnalysisOption::Ul] = "0,43";
    d.analysis[design::AnalysisOption::Taps] = "4; 8; 16";
    const std::string bytes = design::writeDesign(d, "p");
    const Json written = Json::parse(bytes);
    EXPECT_EQ(written["analysis"]["ul"], "0,43");
    EXPECT_EQ(written["analysis"]["taps"], "4; 8; 16");
    const design::ReadDesign read = readOk(bytes);
    EXPECT_TRUE(read.missing.empty());
    EXPECT_TRUE(design::sameTexts(read.design, d));
    EXPECT_EQ(design::writeDesign(read.design, "p"), bytes);

    // Cleared again: the members leave the file, also one that was read with them.
    Design cleared = read.design;
    cleared.analysis[design::AnalysisOption::Ul] = "";
    cleared.analysis[design::AnalysisOption::Taps] = "";
    const Json again = Json::parse(design::writeDesign(cleared, "p"));
    EXPECT_FALSE(again["analysis"].contains("ul"));
    EXPECT_FALSE(again["analysis"].contains("taps"));

    Json old = Json::parse(design::writeDesign(workedDesign(), "Valvorix 1.03"));
    old["formatVersion"] = "1.0";
    ASSERT_FALSE(old["analysis"].contains("ul"));
    const design::ReadDesign older = readOk(old.dump());
    EXPECT_TRUE(older.missing.empty());
    EXPECT_EQ(older.design.analysis[design::AnalysisOption::Ul], "");
    EXPECT_EQ(older.design.analysis[design::AnalysisOption::Taps], "");

    // A member of another type is refused by its name.
    old["analysis"]["taps"] = 8;
    const design::ReadError error = readRefused(old.dump());
    EXPECT_EQ(error.problem, Problem::WrongType);
    EXPECT_EQ(error.member, "analysis.taps");
}

// A taps list keeps its impedances under another decimal separator: a list split at commas stays
// so, one split at ';' has its numbers rewritten, and a list whose numbers gain a decimal comma is
// split at ';' so that it reads the same.
TEST(DesignFile, TheTapsListFollowsAnotherDecimalSeparator)
{
    struct Case {
        char from, to;
        const char *ul, *taps, *ulThen, *tapsThen;
    };
    const Case cases[] = {
        {',', '.', "0,43", "4,8,16", "0.43", "4,8,16"},
        {',', '.', "0,4", "3,2; 8;16", "0.4", "3.2; 8;16"},
        {'.', ',', "0.43", "3.2,8", "0,43", "3,2;8"},
        {'.', ',', "", "4, 8, 16", "", "4, 8, 16"},
        {'.', ',', "x", "4;x", "x", "4;x"},
    };
    for (const Case &c : cases) {
        Design d = workedDesign();
        d.decimalSeparator = c.from;
        d.analysis[design::AnalysisOption::Ul] = c.ul;
        d.analysis[design::AnalysisOption::Taps] = c.taps;
        const Design then = design::withSeparator(d, c.to);
        EXPECT_EQ(then.analysis[design::AnalysisOption::Ul], c.ulThen) << c.taps;
        EXPECT_EQ(then.analysis[design::AnalysisOption::Taps], c.tapsThen) << c.taps;
    }
}

std::string withMember(const std::string &pointer, const Json &value)
{
    Json file = Json::parse(design::writeDesign(workedDesign(), "Valvorix 1.03"));
    file[Json::json_pointer(pointer)] = value;
    return file.dump(1);
}

TEST(DesignFile, WhatIsWrongWithARefusedFileIsNamed)
{
    struct Case {
        const char *name;
        std::string bytes;
        Problem problem;
        std::string member;
        std::string found;
    };
    const Case cases[] = {
        {"not an object", "[1, 2]", Problem::NotAnObject, "", "масив […]"},
        {"a number beyond a double", R"({"format": "valvorix-design", "x": 1e400})", Problem::NumberTooLarge, "", ""},
        {"another format", R"({"format": "tube-list", "formatVersion": "1.0"})", Problem::NotADesign, "format",
         "tube-list"},
        {"no format", R"({"formatVersion": "1.0"})", Problem::NotADesign, "format", ""},
        {"no version", R"({"format": "valvorix-design"})", Problem::BadVersion, "formatVersion", ""},
        {"version a number", R"({"format": "valvorix-design", "formatVersion": 1.0})", Problem::BadVersion,
         "formatVersion", "1.0"},
        {"version zero", R"({"format": "valvorix-design", "formatVersion": "0.9"})", Problem::BadVersion,
         "formatVersion", "0.9"},
        {"newer major", R"({"format": "valvorix-design", "formatVersion": "2.1", "program": "Valvorix 3"})",
         Problem::NewerVersion, "formatVersion", "2.1"},
        {"field a number", withMember("/firstWindow/Pout", 40), Problem::WrongType, "firstWindow.Pout", "число 40"},
        {"window an array", withMember("/transformerWindow", Json::array()), Problem::WrongType, "transformerWindow",
         "масив […]"},
        {"judge entry null", withMember("/judge", Json{{"kind", "sh"}, {"N1", nullptr}}), Problem::WrongType,
         "judge.N1", "null"},
        {"core kind", withMember("/coreKind", "ш"), Problem::BadValue, "coreKind", "ш"},
        {"separator", withMember("/decimalSeparator", ";"), Problem::BadValue, "decimalSeparator", ";"},
        {"steel", withMember("/analysis/steel", "iron"), Problem::BadValue, "analysis.steel", "iron"},
        {"interfaces", withMember("/analysis/interfaces", "0"), Problem::BadValue, "analysis.interfaces", "0"},
        {"judge interfaces", withMember("/judge", Json{{"Interfaces", "many"}}), Problem::BadValue, "judge.Interfaces",
         "many"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const design::ReadError error = readRefused(c.bytes);
        EXPECT_EQ(error.problem, c.problem);
        EXPECT_EQ(error.member, c.member);
        EXPECT_EQ(error.found, c.found);
    }
    EXPECT_EQ(readRefused(R"({"format": "valvorix-design", "formatVersion": "2.1", "program": "Valvorix 3"})").savedBy,
              "Valvorix 3");
}

TEST(DesignFile, ASyntaxErrorOrABadByteIsPlacedByLineAndCharacter)
{
    struct Case {
        const char *name;
        std::string bytes;
        Problem problem;
        std::size_t line, column;
        bool atEnd;
    };
    const Case cases[] = {
        {"a bare word", "{\n  \"format\": valvorix\n}", Problem::NotJson, 2, 13, false},
        {"a comma before the brace", "{\"a\": 1,}", Problem::NotJson, 1, 9, false},
        {"Cyrillic counts as characters", "{\"Лампа\": 1 2}", Problem::NotJson, 1, 13, false},
        {"cut short", "{\n\"format\":", Problem::NotJson, 2, 10, true},
        {"empty", "", Problem::NotJson, 1, 1, true},
        {"something after the object", "{} {}", Problem::NotJson, 1, 4, false},
        {"Latin-1 in a text", "{\n \"a\": \"caf\xE9\"}", Problem::NotUtf8, 2, 11, false},
        {"a surrogate", "{\"\xED\xA0\x80\": 1}", Problem::NotUtf8, 1, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const design::ReadError error = readRefused(c.bytes);
        EXPECT_EQ(error.problem, c.problem);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(error.atEnd, c.atEnd);
    }
}

TEST(DesignFile, AMemberNamedTwiceAndNestingTooDeepAreRefused)
{
    const design::ReadError twice =
        readRefused(R"({"format": "valvorix-design", "firstWindow": {"Pout": "1", "Pout": "2"}})");
    EXPECT_EQ(twice.problem, Problem::RepeatedMember);
    EXPECT_EQ(twice.member, "firstWindow.Pout");

    std::string deep = R"({"format": "valvorix-design", "x": )";
    for (int i = 0; i < 100000; ++i)
        deep += '[';
    const design::ReadError tooDeep = readRefused(deep);
    EXPECT_EQ(tooDeep.problem, Problem::TooDeep);
    EXPECT_EQ(tooDeep.member.substr(0, 3), "x[]");

    std::string fine = R"({"format": "valvorix-design", "formatVersion": "1.0", "x": )";
    for (int i = 1; i < design::kDepthLimit; ++i)
        fine += '[';
    for (int i = 1; i < design::kDepthLimit; ++i)
        fine += ']';
    EXPECT_TRUE(std::holds_alternative<design::ReadDesign>(design::readDesign(fine + "}")));
}

TEST(DesignFile, AByteOrderMarkBeforeTheObjectIsAllowed)
{
    const design::ReadDesign read = readOk("\xEF\xBB\xBF" + design::writeDesign(workedDesign(), "p"));
    EXPECT_TRUE(design::sameTexts(read.design, workedDesign()));
}

TEST(DesignFile, ATextThatIsNotUtf8IsWrittenWithTheReplacementCharacter)
{
    Design d;
    d.stage[0] = "4\xFF";
    const design::ReadDesign read = readOk(design::writeDesign(d, "p"));
    EXPECT_EQ(read.design.stage[0], "4\xEF\xBF\xBD");
}

TEST(DesignFile, NumberTextsFollowAnotherDecimalSeparatorAndNamesDoNot)
{
    Design d = workedDesign();
    d.stage[1] = "1,5,6"; // not a number: left as typed
    d.stage[2] = ",";     // a lone separator reads as 0
    d.stage[3] = "2,5E+3";
    d.tubeName = "6Н1П,2";
    d.analysis[design::AnalysisOption::BLimit] = "1,2";
    d.tubeModel = design::TubeModelTexts{"a,1", "b,2", "c,3", "4,5"};
    design::JudgeTexts judge;
    judge.fields[static_cast<std::size_t>(judge::Field::D1)] = "0,25";
    d.judge = judge;

    const Design point = design::withSeparator(d, '.');
    EXPECT_EQ(point.decimalSeparator, '.');
    EXPECT_EQ(point.transformer[2], "1.5");
    EXPECT_EQ(point.stage[1], "1,5,6");
    EXPECT_EQ(point.stage[2], ".");
    EXPECT_EQ(point.stage[3], "2.5E+3");
    EXPECT_EQ(point.stage[7], "-30");
    EXPECT_EQ(point.tubeName, "6Н1П,2");
    EXPECT_EQ(point.analysis[design::AnalysisOption::BLimit], "1.2");
    EXPECT_EQ(point.tubeModel->name, "a,1");
    EXPECT_EQ(point.tubeModel->raa, "4.5");
    EXPECT_EQ(point.judge->fields[static_cast<std::size_t>(judge::Field::D1)], "0.25");

    const Design back = design::withSeparator(point, ',');
    EXPECT_TRUE(design::sameTexts(back, d));
}

} // namespace

namespace {

// A builder's own tube goes with the design: its set as the own-tubes file writes it, kept as one
// text; a tube of the table has none, and the member is then not written.
TEST(DesignFile, AnOwnTubesSetTravelsWithTheDesign)
{
    Design d = workedDesign();
    d.tubeModel = design::TubeModelTexts{"мій 6П3С", "власна лампа", "pentode", "5000"};
    d.tubeModel->ownSet = "set,form,mu\nмій 6П3С,koren-pentode-atan,\"9,8\"\n";
    const std::string bytes = design::writeDesign(d, "p");
    EXPECT_EQ(Json::parse(bytes)["tubeModel"]["ownSet"], d.tubeModel->ownSet);
    const design::ReadDesign read = readOk(bytes);
    ASSERT_TRUE(read.design.tubeModel);
    EXPECT_EQ(read.design.tubeModel->ownSet, d.tubeModel->ownSet);
    EXPECT_TRUE(read.missing.empty());

    // Another tube chosen and the design written again: the old set does not stay behind.
    Design other = read.design;
    other.tubeModel = design::TubeModelTexts{"EL34", "GLuisF/LTspice", "pentode", "3500"};
    const Json again = Json::parse(design::writeDesign(other, "p"));
    EXPECT_FALSE(again["tubeModel"].contains("ownSet"));
    const design::ReadDesign table = readOk(again.dump());
    EXPECT_EQ(table.design.tubeModel->ownSet, "");
    EXPECT_TRUE(table.missing.empty()) << "not named as missing: only an own tube has it";
}

} // namespace
