#include "report/report_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(ReportNames, ProposedNameIsFolderPrefixPowerAndExtension)
{
    struct Case {
        const char *power;
        ReportExtension extension;
        const char *folder;
        const char *name;
    };
    const Case cases[] = {
        {"20", ReportExtension::Txt, "D:\\", "D:\\Ламповий підсилювач 20 Вт.txt"},
        {"20", ReportExtension::Doc, "/home/u/Документи/", "/home/u/Документи/Ламповий підсилювач 20 Вт.doc"},
        {"12,5", ReportExtension::Rtf, "/tmp/", "/tmp/Ламповий підсилювач 12,5 Вт.rtf"},
        {"", ReportExtension::Txt, "/tmp/", "/tmp/Ламповий підсилювач  Вт.txt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(proposedReportName(QString::fromUtf8(c.power), c.extension, QString::fromUtf8(c.folder)),
                  QString::fromUtf8(c.name));
}

TEST(ReportNames, ExampleNameHasALowerCaseFirstLetter)
{
    EXPECT_EQ(exampleReportName(QStringLiteral("D:\\")), QStringLiteral("D:\\ламповий підсилювач 40 Вт.txt"));
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_old = old;
        setenv(name, value.constData(), 1);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

#ifndef Q_OS_WIN
TEST(ReportNames, OffWindowsTheFolderIsTheUsersDocumentsFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("config")));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Мої документи")));
    QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Мої документи\"\n");
    dirs.close();

    const ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()));
    const ScopedEnv configEnv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    const QString folder = defaultReportFolder();
    EXPECT_EQ(folder, home.path() + QStringLiteral("/Мої документи/"));
    EXPECT_EQ(proposedReportName(QStringLiteral("20"), ReportExtension::Txt),
              home.path() + QStringLiteral("/Мої документи/Ламповий підсилювач 20 Вт.txt"));
    EXPECT_EQ(exampleReportName(), home.path() + QStringLiteral("/Мої документи/ламповий підсилювач 40 Вт.txt"));
}
#endif

} // namespace
