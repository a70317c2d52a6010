// The own-tubes file written through the program's saving code: the folder created, the old file
// replaced whole, a file that cannot be written left as it was with the reason in Ukrainian, the
// copy kept beside it, and the file's place from the environment.
#include "report/own_tubes_files.h"

#include "calc/tube/model_table.h"
#include "calc/tube/own_tubes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string local(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(OwnTubesFiles, SavesIntoANewFolderAndReplacesTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("дані/valvorix/my-tubes.csv"));
    ProgramOwnTubesFiles files;
    files.save(local(path), "перший\n");
    EXPECT_EQ(contents(path), QByteArray("перший\n"));
    files.save(local(path), "другий, довший за перший\n");
    EXPECT_EQ(contents(path), QByteArray("другий, довший за перший\n"));
    // Read back through the store's bounded reader.
    EXPECT_EQ(files.read(local(path)).bytes, "другий, довший за перший\n");

    EXPECT_EQ(files.keepCopy(local(path)), local(path + ".bak"));
    files.save(local(path), "третій\n");
    EXPECT_EQ(contents(path + ".bak"), QByteArray("другий, довший за перший\n"));
}

TEST(OwnTubesFiles, AFileThatCannotBeWrittenIsLeftAsItWas)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("файл"));
    QFile block(blocker);
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.write("old");
    block.close();
    ProgramOwnTubesFiles files;
    // A file where the folder should be.
    try {
        files.save(local(blocker + "/my-tubes.csv"), "x");
        ADD_FAILURE() << "saved";
    } catch (const tube::OwnTubesFileError &e) {
        EXPECT_EQ(std::string(e.what()), "Не вдалося створити папку «" + local(blocker) + "».");
    }
    // A folder where the file should be.
    const QString folder = dir.filePath(QStringLiteral("my-tubes.csv"));
    ASSERT_TRUE(QDir().mkpath(folder));
    try {
        files.save(local(folder), "x");
        ADD_FAILURE() << "saved";
    } catch (const tube::OwnTubesFileError &e) {
        EXPECT_EQ(std::string(e.what()), "Не вдалося записати файл «" + local(folder) +
                                             "»: немає доступу до нього або диск заповнено. Файл залишився таким, "
                                             "як був.");
    }
    if (::geteuid() != 0) { // root writes whatever the mode says
        ASSERT_TRUE(QFile::setPermissions(blocker, QFileDevice::ReadOwner));
        EXPECT_THROW(files.save(local(blocker), "new"), tube::OwnTubesFileError);
        EXPECT_EQ(contents(blocker), QByteArray("old"));
    }
    try {
        files.keepCopy(local(dir.filePath(QStringLiteral("немає.csv"))));
        ADD_FAILURE() << "copied";
    } catch (const tube::OwnTubesFileError &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Не вдалося зберегти копію файла «" + local(dir.filePath(QStringLiteral("немає.csv"))) + "».");
    }
}

TEST(OwnTubesFiles, TheFileIsInTheDataFolderOfTheEnvironment)
{
    const char *xdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", "/srv/дані", 1);
    EXPECT_EQ(ownTubesFilePath(), "/srv/дані/valvorix/my-tubes.csv");
    ::setenv("XDG_DATA_HOME", "відносна", 1);
    EXPECT_EQ(ownTubesFilePath(), std::string(std::getenv("HOME")) + "/.local/share/valvorix/my-tubes.csv");
    if (xdg)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// The file is read as every user's file is: a missing one is no error, anything but a regular
// file within the bound is refused with the reason, and nothing waits on a FIFO.
TEST(OwnTubesFiles, ReadsOnlyARegularFileWithinItsBound)
{
    QTemporaryDir dir;
    const std::string good = local(dir.filePath(QStringLiteral("my-tubes.csv")));
    ProgramOwnTubesFiles files;
    files.save(good, "set,form\n");
    const tube::OwnTubesFileRead read = files.read(good);
    ASSERT_TRUE(read.bytes);
    EXPECT_EQ(*read.bytes, "set,form\n");

    const std::string fifo = local(dir.filePath(QStringLiteral("fifo.csv")));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = local(dir.filePath(QStringLiteral("big.csv")));
    files.save(big, std::string(tube::kLargestOwnTubesFile + 1, '\n'));
    struct Case {
        std::string path;
        bool missing;
        std::string reason;
    };
    const Case cases[] = {
        {local(dir.filePath(QStringLiteral("немає.csv"))), true, "файла немає"},
        {local(dir.path()), false, "це тека, а не файл"},
        {fifo, false, "це не звичайний файл (канал, пристрій чи сокет)"},
        {"/dev/zero", false, "це не звичайний файл (канал, пристрій чи сокет)"},
        {big, false, "файл більший за 1 МіБ"},
    };
    for (const Case &c : cases) {
        const tube::OwnTubesFileRead refused = files.read(c.path);
        EXPECT_FALSE(refused.bytes) << c.path;
        EXPECT_EQ(refused.missing, c.missing) << c.path;
        EXPECT_EQ(refused.reason, c.reason) << c.path;
    }
}

// A name that saving refuses (a FIFO, where writing would block or vanish) keeps saving's reason
// and is left as it is; so is the copy's name.
TEST(OwnTubesFiles, ANameSavingRefusesIsNamedWithItsReason)
{
    QTemporaryDir dir;
    const std::string fifo = local(dir.filePath(QStringLiteral("my-tubes.csv")));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ProgramOwnTubesFiles files;
    try {
        files.save(fifo, "set,form\n");
        ADD_FAILURE() << "saved into a FIFO";
    } catch (const tube::OwnTubesFileError &e) {
        EXPECT_EQ(std::string(e.what()), "Не вдалося записати файл «" + fifo +
                                             "»: під цією назвою не звичайний файл, а пристрій, канал чи сокет. Файл "
                                             "залишився таким, як був.");
    }
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace

namespace {

// What the analysis sheet draws the design's tube with: the table's sets and then the good lines
// of the own-tubes file; a missing or unreadable file gives the table alone.
TEST(OwnTubesFiles, TheSheetsSetsAreTheTablesAndTheBuildersOwn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("my-tubes.csv"));
    const std::size_t table = tube::builtInModelSets().size();
    EXPECT_EQ(modelSetsWithOwnTubes(local(path)).size(), table) << "no file";
    tube::ModelSet own = *tube::findSet(tube::builtInModelSets(), "EL84");
    own.name = "6П14П";
    own.own = true;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(tube::ownTubesCsv({own})) + "зламаний рядок\n");
    file.close();
    const std::vector<tube::ModelSet> sets = modelSetsWithOwnTubes(local(path));
    ASSERT_EQ(sets.size(), table + 1);
    EXPECT_EQ(sets.back().name, "6П14П");
    EXPECT_TRUE(sets.back().own);
    EXPECT_EQ(modelSetsWithOwnTubes(local(dir.path())).size(), table) << "a folder, not a file";
}

} // namespace
