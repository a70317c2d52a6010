#include "app/program_module.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace app {

QString programFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute())
        return {};
    return QString::fromStdString(executable.parent_path().string());
}

ProgramModule::ProgramModule(QString fromProgram) : m_fromProgram(std::move(fromProgram)) {}

QString ProgramModule::path() const
{
    const QString folder = programFolder();
    if (folder.isEmpty() || QDir::isAbsolutePath(m_fromProgram))
        return {};
    return QDir::cleanPath(folder + QLatin1Char('/') + m_fromProgram);
}

bool ProgramModule::load()
{
    if (m_handle)
        return true;
    const QString file = path();
    // An absolute path: dlopen() then opens exactly this file and searches nowhere.
    if (file.isEmpty() || !QDir::isAbsolutePath(file) || !QFileInfo(file).isFile())
        return false;
    m_handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    return m_handle != nullptr;
}

} // namespace app
