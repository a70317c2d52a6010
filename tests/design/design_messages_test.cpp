// What the user reads when a design file cannot be opened: the file, what is wrong, where.
#include "design/design_messages.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using design::Problem;

design::ReadError error(Problem problem, std::string member = {}, std::string expected = {}, std::string found = {})
{
    design::ReadError e;
    e.problem = problem;
    e.member = std::move(member);
    e.expected = std::move(expected);
    e.found = std::move(found);
    return e;
}

TEST(DesignMessages, EachRefusalNamesTheFileAndWhatIsWrongInUkrainian)
{
    design::ReadError syntax = error(Problem::NotJson);
    syntax.line = 3;
    syntax.column = 14;
    design::ReadError cut = syntax;
    cut.atEnd = true;
    design::ReadError bytes = error(Problem::NotUtf8);
    bytes.line = 2;
    bytes.column = 7;
    design::ReadError newer = error(Problem::NewerVersion, "formatVersion", {}, "2.1");
    newer.savedBy = "Valvorix 3.0";

    const std::pair<design::ReadError, const char *> cases[] = {
        {syntax, "Файл «a.json» не є правильним JSON: помилка (рядок 3, позиція 14)."},
        {cut, "Файл «a.json» не є правильним JSON: текст обривається (рядок 3, позиція 14), бракує його кінця."},
        {bytes, "Файл «a.json» не в кодуванні UTF-8: неправильний байт (рядок 2, позиція 7)."},
        {error(Problem::NotAnObject, {}, {}, "масив […]"),
         "Файл «a.json» — JSON, але не об'єкт {…} (у ньому масив […]): це не файл проекту Valvorix."},
        {error(Problem::NumberTooLarge),
         "У файлі «a.json» є число, завелике для програми (понад 1,79·10³⁰⁸): це не файл проекту Valvorix."},
        {error(Problem::NotADesign, "format"),
         "Файл «a.json» — не файл проекту Valvorix: у ньому немає члена «format»."},
        {error(Problem::NotADesign, "format", {}, "tube-list"),
         "Файл «a.json» — не файл проекту Valvorix: його формат «tube-list», а не «valvorix-design»."},
        {newer, "Файл «a.json» збережено в новішій версії формату проекту (2.1, програмою Valvorix 3.0); ця версія "
                "Valvorix читає лише версію 1.x. Оновіть програму."},
        {error(Problem::BadVersion, "formatVersion", {}, "1"),
         "У файлі «a.json» незрозуміла версія формату «1»: має бути текст на зразок «1.1»."},
        {error(Problem::BadVersion, "formatVersion"), "У файлі «a.json» немає версії формату (члена «formatVersion»)."},
        {error(Problem::WrongType, "firstWindow.Pout", "текст у лапках", "число 40"),
         "У файлі «a.json» член «firstWindow.Pout» має бути текст у лапках, а в ньому число 40."},
        {error(Problem::BadValue, "coreKind", "\"sh\" або \"gp\"", "ш"),
         "У файлі «a.json» член «coreKind» має бути \"sh\" або \"gp\", а не «ш»."},
        {error(Problem::RepeatedMember, "firstWindow.Pout"), "У файлі «a.json» член «firstWindow.Pout» названо двічі."},
        {error(Problem::TooDeep, "x[][]"), "У файлі «a.json» забагато вкладених рівнів (понад 32) у члені «x[][]»."},
    };
    for (const auto &[e, text] : cases)
        EXPECT_EQ(design::readErrorText(e, "a.json"), text);
}

TEST(DesignMessages, AFileThatCannotBeReadSaysWhyInWordsOfOurOwn)
{
    const auto text = [](design::FileProblem problem, int systemError) {
        design::FileError e;
        e.problem = problem;
        e.systemError = systemError;
        e.size = 2000000;
        e.limit = 1048576;
        return design::fileErrorText(e, "/home/u/p.json");
    };
    EXPECT_EQ(text(design::FileProblem::CannotOpen, ENOENT),
              "Не вдалося відкрити файл «/home/u/p.json»: такого файла немає.");
    EXPECT_EQ(text(design::FileProblem::CannotOpen, EACCES),
              "Не вдалося відкрити файл «/home/u/p.json»: немає дозволу його читати.");
    EXPECT_EQ(text(design::FileProblem::CannotRead, EIO),
              "Не вдалося прочитати файл «/home/u/p.json»: помилка введення-виведення (можливо, збій диска).");
    EXPECT_EQ(text(design::FileProblem::CannotOpen, 9999),
              "Не вдалося відкрити файл «/home/u/p.json»: системна помилка 9999.");
    EXPECT_EQ(text(design::FileProblem::IsFolder, 0), "«/home/u/p.json» — це тека, а не файл проекту.");
    EXPECT_EQ(text(design::FileProblem::NotRegularFile, 0),
              "«/home/u/p.json» — не звичайний файл (пристрій, канал чи сокет); проект читається лише зі звичайного "
              "файла.");
    EXPECT_EQ(text(design::FileProblem::TooLarge, 0),
              "Файл «/home/u/p.json» завеликий для файла проекту: 2000000 байтів, а найбільше 1048576.");
}

TEST(DesignMessages, MissingMembersAreListedAndNoneIsNoText)
{
    EXPECT_EQ(design::missingMembersText({}, "a.json"), "");
    EXPECT_EQ(
        design::missingMembersText({"transformerWindow.Iz"}, "a.json"),
        "У файлі «a.json» немає члена «transformerWindow.Iz»: ці поля й параметри мають свої початкові значення.");
    EXPECT_EQ(design::missingMembersText({"handbookTube", "analysis"}, "a.json"),
              "У файлі «a.json» немає членів «handbookTube», «analysis»: ці поля й параметри мають свої початкові "
              "значення.");
}

} // namespace
