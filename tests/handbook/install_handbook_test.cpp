#include "handbook/file_registry.h"
#include "handbook/handbook_call.h"
#include "handbook/handbook_lookup.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const std::string kInstaller = std::string(VALVORIX_SOURCE_DIR) + "/handbook/install-handbook";
const std::string kEnsure = std::string(VALVORIX_SOURCE_DIR) + "/handbook/ensure-handbook";

int run(const std::string &command)
{
    return WEXITSTATUS(std::system((command + " >/dev/null").c_str()));
}

// Everything the installer may touch lies in one temporary folder.
struct Sandbox {
    TempFolder dir;
    std::filesystem::path registry = dir.path() / "config" / "registry.reg";
    ScopedEnv reg{"VALVORIX_REGISTRY", registry.string()};
    ScopedEnv build{"VALVORIX_BUILD", std::string(VALVORIX_BINARY_DIR)};
    ScopedEnv data{"XDG_DATA_HOME", (dir.path() / "data").string()};
    ScopedEnv home{"HOME", dir.path().string()};
    ScopedEnv noSkip{"VALVORIX_NO_HANDBOOK", std::nullopt};
};

TEST(InstallHandbook, CopiesLibraryWritesBothKeysAndKeepsTheRest)
{
    Sandbox box;
    box.dir.write("config/registry.reg",
                  "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_USERS\\Other]\r\n\"k\"=\"v\"\r\n");
    const auto folder = box.dir.path() / "handbook";
    ASSERT_EQ(run(kInstaller + " '" + folder.string() + "'"), 0);

    EXPECT_EQ(readBytes(folder / "Zuvazozi_for_Valvorix.dll"), readBytes(ZUVAZOZI_LIBRARY));
    FileRegistry registry(box.registry);
    const auto startup = runHandbookStartup(registry);
    EXPECT_EQ(startup.messages, std::vector<std::string>{});
    EXPECT_TRUE(startup.handbookButtonEnabled);
    EXPECT_FALSE(startup.connectHelpVisible);
    EXPECT_EQ(startup.handbookFolder, folder.string() + "/");
    const auto text = readBytes(box.registry);
    EXPECT_NE(text.find("[HKEY_USERS\\Other]\r\n\"k\"=\"v\"\r\n"), std::string::npos) << text;

    // The installed handbook answers a press.
    ScopedEnv pick("ZUVAZOZI_PICK", "KT88");
    HandbookLibrary library(startup.libraryPath);
    const auto result = library.press({"", "", "", ""});
    ASSERT_TRUE(result.called);
    EXPECT_EQ(result.tubeName, "KT88");
}

TEST(InstallHandbook, DefaultFolderIsPerUser)
{
    Sandbox box;
    ASSERT_EQ(run(kInstaller), 0);
    const auto folder = box.dir.path() / "data" / "valvorix" / "handbook";
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Zuvazozi_for_Valvorix.dll"));
    FileRegistry registry(box.registry);
    EXPECT_EQ(lookUpHandbook(registry).handbookFolder, folder.string() + "/");
}

TEST(InstallHandbook, RunInstallsIntoTheBuildOnlyWhenNoFolderIsRecorded)
{
    Sandbox box;
    const std::string recorded = box.dir.withSeparator() + "elsewhere/";
    box.dir.write("config/registry.reg", "REGEDIT4\n\n[HKEY_USERS\\.DEFAULT\\SOFTWARE\\QRT_V1.03\\Zuvazozi]\n"
                                         "\"shlyah\"=\"" +
                                             recorded + "\"\n");
    ASSERT_EQ(run(kEnsure), 0);
    EXPECT_EQ(lookUpHandbook(FileRegistry(box.registry)).handbookFolder, recorded);

    std::filesystem::remove(box.registry);
    ASSERT_EQ(run(kEnsure), 0);
    EXPECT_EQ(lookUpHandbook(FileRegistry(box.registry)).handbookFolder,
              std::string(VALVORIX_BINARY_DIR) + "/handbook-installed/");
}

} // namespace
