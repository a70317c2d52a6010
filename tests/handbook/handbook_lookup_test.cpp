#include "handbook/file_registry.h"
#include "handbook/handbook_call.h"
#include "handbook/handbook_lookup.h"
#include "handbook/handbook_messages.h"

#include "temp_folder.h"
#include "tests/support/message_texts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

constexpr const char *kHandbookSection = "[HKEY_USERS\\.DEFAULT\\SOFTWARE\\QRT_V1.03\\Zuvazozi]\n";
constexpr const char *kOwnSection = "[HKEY_USERS\\.DEFAULT\\SOFTWARE\\QRT_V1.03]\n";
constexpr const char *kLibrary = "Zuvazozi_for_Valvorix.dll";

std::string notFound(const std::string &folder)
{
    return std::string(texts::kHandbookFileNotFoundBefore) + folder + texts::kHandbookFileNotFoundAfter;
}

// A handbook folder with the library in it, and a registry file that the case writes.
struct Installed {
    TempFolder dir;
    std::string folder = dir.withSeparator() + "handbook/"; // holds the library
    Installed() { dir.write("handbook/" + std::string(kLibrary), "library"); }
    std::string value(const std::string &v) const { return "\"shlyah\"=" + quoteRegistryText(v) + "\n"; }
};

struct LookupCase {
    const char *name;
    // The registry file's text for the given setup; nullopt: no file at all.
    std::function<std::optional<std::string>(const Installed &)> registry;
    bool readOnly;
    std::function<std::vector<std::string>(const Installed &)> messages;
    bool bitBtn1Enabled;
    bool button6Visible;
    std::function<std::string(const Installed &)> libraryPath;
};

const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

const LookupCase kCases[] = {
    {"NoRegistryFile", [](const Installed &) { return std::nullopt; }, false,
     [](const Installed &) { return std::vector<std::string>{}; }, false, true,
     [](const Installed &) { return std::string(kLibrary); }},
    {"NoHandbookKey", [](const Installed &s) { return kHeader + kOwnSection + s.value("/opt/valvorix/"); }, false,
     [](const Installed &) { return std::vector<std::string>{}; }, false, true,
     [](const Installed &) { return std::string(kLibrary); }},
    {"BothKeysInOrder",
     [](const Installed &s) {
         return kHeader + kOwnSection + s.value("/opt/valvorix/") + kHandbookSection + s.value(s.folder);
     },
     false, [](const Installed &) { return std::vector<std::string>{}; }, true, false,
     [](const Installed &s) { return s.folder + kLibrary; }},
    {"HandbookKeyWithoutValue",
     [](const Installed &s) { return kHeader + kOwnSection + s.value("/opt/valvorix/") + kHandbookSection; }, false,
     [](const Installed &) {
         return std::vector<std::string>{texts::kRegistryChanged, notFound(""), texts::kReinstallHandbook};
     },
     false, true, [](const Installed &) { return std::string(kLibrary); }},
    {"HandbookValueNotText",
     [](const Installed &s) {
         return kHeader + kOwnSection + s.value("/opt/valvorix/") + kHandbookSection + "\"shlyah\"=dword:00000001\n";
     },
     false,
     [](const Installed &) {
         return std::vector<std::string>{texts::kRegistryChanged, notFound(""), texts::kReinstallHandbook};
     },
     false, true, [](const Installed &) { return std::string(kLibrary); }},
    {"FolderWithoutTrailingSeparator",
     [](const Installed &s) {
         return kHeader + kOwnSection + s.value("/opt/valvorix/") + kHandbookSection +
                s.value(s.folder.substr(0, s.folder.size() - 1));
     },
     false,
     [](const Installed &s) {
         return std::vector<std::string>{notFound(s.folder.substr(0, s.folder.size() - 1)), texts::kReinstallHandbook};
     },
     false, true, [](const Installed &s) { return s.folder.substr(0, s.folder.size() - 1) + kLibrary; }},
    {"ReadOnlyRegistryFile",
     [](const Installed &s) { return kHeader + kOwnSection + kHandbookSection + s.value(s.folder); }, true,
     [](const Installed &) {
         return std::vector<std::string>{notFound(""), texts::kReinstallHandbook};
     },
     false, true, [](const Installed &) { return std::string(kLibrary); }},
    {"LibraryMissing",
     [](const Installed &s) {
         return kHeader + kOwnSection + s.value("/opt/valvorix/") + kHandbookSection + s.value(s.dir.withSeparator());
     },
     false,
     [](const Installed &s) {
         return std::vector<std::string>{notFound(s.dir.withSeparator()), texts::kReinstallHandbook};
     },
     false, true, [](const Installed &s) { return s.dir.withSeparator() + kLibrary; }},
    {"OwnKeyWithoutValue", [](const Installed &s) { return kHeader + kHandbookSection + s.value(s.folder); }, false,
     [](const Installed &) { return std::vector<std::string>{texts::kOwnKeyIncomplete}; }, true, false,
     [](const Installed &s) { return s.folder + kLibrary; }},
    {"EverythingWrongAllFourMessagesInOrder",
     [](const Installed &) { return kHeader + kOwnSection + kHandbookSection; }, false,
     [](const Installed &) {
         return std::vector<std::string>{texts::kRegistryChanged, notFound(""), texts::kReinstallHandbook,
                                         texts::kOwnKeyIncomplete};
     },
     false, true, [](const Installed &) { return std::string(kLibrary); }},
};

void PrintTo(const LookupCase &c, std::ostream *os)
{
    *os << c.name;
}

class HandbookLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(HandbookLookup, MessagesAndButtons)
{
    const auto &c = GetParam();
    Installed setup;
    const auto file = setup.dir.path() / "registry.reg";
    if (const auto text = c.registry(setup)) {
        setup.dir.write("registry.reg", *text);
        if (c.readOnly)
            ::chmod(file.c_str(), 0444);
    }
    FileRegistry registry(file);
    const HandbookStartup startup = runHandbookStartup(registry);
    EXPECT_EQ(startup.messages, c.messages(setup));
    EXPECT_EQ(startup.handbookButtonEnabled, c.bitBtn1Enabled);
    EXPECT_EQ(startup.connectHelpVisible, c.button6Visible);
    EXPECT_EQ(startup.libraryPath, c.libraryPath(setup));
}

INSTANTIATE_TEST_SUITE_P(Cases, HandbookLookup, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LookupCase> &info) { return std::string(info.param.name); });

TEST(HandbookLookup, EmptyFolderProbesTheBareFileName)
{
    TempFolder dir;
    const auto file = dir.write("registry.reg", kHeader + kHandbookSection + kOwnSection + "\"shlyah\"=\"x\"\n");
    FileRegistry registry(file);
    std::vector<std::string> probed;
    const auto startup = runHandbookStartup(registry, [&](const std::string &path) -> std::optional<std::string> {
        probed.push_back(path);
        return "/usr/lib/valvorix/handbook/Zuvazozi_for_Valvorix.dll"; // found where the loader looks
    });
    EXPECT_EQ(probed, std::vector<std::string>{kLibrary});
    EXPECT_EQ(startup.messages, std::vector<std::string>{texts::kRegistryChanged});
    EXPECT_TRUE(startup.handbookButtonEnabled);
    EXPECT_TRUE(startup.connectHelpVisible);
    EXPECT_EQ(startup.libraryPath, "/usr/lib/valvorix/handbook/Zuvazozi_for_Valvorix.dll")
        << "the presses load the file that the lookup found";
}

// The current folder for the life of the guard.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::filesystem::path &folder) : m_old(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(m_old); }
    ScopedCurrentFolder(const ScopedCurrentFolder &) = delete;
    ScopedCurrentFolder &operator=(const ScopedCurrentFolder &) = delete;

private:
    std::filesystem::path m_old;
};

// Folder values that name no place to load code from: none of them reaches the library planted
// where they would lead, and each gives the messages of a library that is not found.
TEST(HandbookLookup, FolderValuesThatNameNoPlaceFindNoLibrary)
{
    TempFolder dir;
    const std::string library = readBytes(ZUVAZOZI_LIBRARY);
    dir.write(kLibrary, library);                            // in the start folder, for a missing folder
    dir.write("handbook/" + std::string(kLibrary), library); // for a relative folder
    dir.write("planted.so", library);                        // before a NUL
    dir.write("a\tb/" + std::string(kLibrary), library);     // behind a control character
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"no value", ""},
        {"relative", "handbook/"},
        {"dot", "./"},
        {"NUL", dir.withSeparator() + std::string("planted.so\0/", 12)},
        {"tab", dir.withSeparator() + "a\tb/"},
    };
    ScopedCurrentFolder inDir(dir.path());
    for (const auto &[name, folder] : cases) {
        const std::string value = folder.empty() ? std::string() : "\"shlyah\"=" + quoteRegistryText(folder) + "\n";
        const auto file =
            dir.write("registry.reg", kHeader + kOwnSection + "\"shlyah\"=\"/opt/\"\n" + kHandbookSection + value);
        FileRegistry registry(file);
        const HandbookStartup startup = runHandbookStartup(registry);
        EXPECT_FALSE(startup.handbookButtonEnabled) << name;
        EXPECT_TRUE(startup.connectHelpVisible) << name;
        std::vector<std::string> messages{notFound(folder), texts::kReinstallHandbook};
        if (folder.empty())
            messages.insert(messages.begin(), texts::kRegistryChanged);
        EXPECT_EQ(startup.messages, messages) << name;
        // Even a press that came through would not load the planted file.
        HandbookLibrary press(startup.libraryPath);
        EXPECT_FALSE(press.press({"", "", "", ""}).called) << name << ": " << startup.libraryPath;
    }
}

TEST(HandbookLookup, LibraryFoundByItsFolderIsLoadedByItsRealPath)
{
    TempFolder dir;
    dir.write("handbook/" + std::string(kLibrary), readBytes(ZUVAZOZI_LIBRARY));
    std::filesystem::create_directory_symlink(dir.path() / "handbook", dir.path() / "shortcut");
    const auto file =
        dir.write("registry.reg", kHeader + kOwnSection + "\"shlyah\"=\"/opt/\"\n" + kHandbookSection +
                                      "\"shlyah\"=" + quoteRegistryText(dir.withSeparator() + "shortcut/") + "\n");
    FileRegistry registry(file);
    const HandbookStartup startup = runHandbookStartup(registry);
    ASSERT_TRUE(startup.handbookButtonEnabled);
    EXPECT_EQ(startup.handbookFolder, dir.withSeparator() + "shortcut/");
    EXPECT_EQ(startup.libraryPath, (dir.path() / "handbook" / kLibrary).string());
    ScopedEnv pick("ZUVAZOZI_PICK", "KT88");
    HandbookLibrary library(startup.libraryPath);
    const auto result = library.press({"", "", "", ""});
    ASSERT_TRUE(result.called) << startup.libraryPath;
    EXPECT_EQ(result.tubeName, "KT88");
}

TEST(HandbookLookup, MessageTextsLetterForLetter)
{
    const std::string fromTheProgram =
        std::string(msg::kHandbookFileNotFoundBefore) + "/h/" + msg::kHandbookFileNotFoundAfter;
    EXPECT_EQ(fromTheProgram,
              "Файл \"Zuvazozi_for_Valvorix.dll\"  за шляхом    \"/h/\"   не знайдено. Довідник не під'єднано");
    EXPECT_EQ(notFound("/h/"), fromTheProgram);
    EXPECT_STREQ(msg::kRegistryChanged, "У вашому реєстрі відбулися зміни. Довідник не може бути підключеним. Можливо "
                                        "Valvorix не встановлений на цьому комп'тері.");
}

} // namespace
