#include "report/own_tubes_files.h"

#include "calc/tube/own_tubes.h"
#include "files/safe_save.h"
#include "files/user_file.h"
#include "files/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

std::string shown(const std::string &path)
{
    return QDir::toNativeSeparators(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absoluteFilePath())
        .toStdString();
}

std::string shownFolder(const std::string &path)
{
    return QDir::toNativeSeparators(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absolutePath())
        .toStdString();
}

void saveBytes(const std::string &path, const std::string &bytes, bool createFolders)
{
    files::SaveOptions options;
    options.createFolders = createFolders;
    try {
        files::saveFile(path, bytes, options);
    } catch (const files::SaveError &e) {
        if (e.stage() == files::SaveError::Stage::Folder)
            throw tube::OwnTubesFileError("Не вдалося створити папку «" + shownFolder(path) + "».");
        if (e.stage() == files::SaveError::Stage::Refused)
            throw tube::OwnTubesFileError("Не вдалося записати файл «" + shown(path) + "»: " + e.reason() +
                                          ". Файл залишився таким, як був.");
        throw tube::OwnTubesFileError("Не вдалося записати файл «" + shown(path) +
                                      "»: немає доступу до нього або диск заповнено. Файл залишився таким, як був.");
    }
}

} // namespace

tube::OwnTubesFileRead ProgramOwnTubesFiles::read(const std::string &path)
{
    tube::OwnTubesFileRead read;
    try {
        read.bytes = files::readUserFile(path, {tube::kLargestOwnTubesFile});
    } catch (const files::ReadError &e) {
        read.missing = e.kind() == files::ReadError::Kind::Missing;
        read.reason = e.reason();
    }
    return read;
}

void ProgramOwnTubesFiles::save(const std::string &path, const std::string &bytes)
{
    saveBytes(path, bytes, true);
}

std::string ProgramOwnTubesFiles::keepCopy(const std::string &path)
{
    const std::string copy = path + ".bak";
    try {
        saveBytes(copy, files::readUserFile(path, {tube::kLargestOwnTubesFile}), false);
    } catch (const std::exception &) {
        throw tube::OwnTubesFileError("Не вдалося зберегти копію файла «" + shown(path) + "».");
    }
    return copy;
}

std::string ownTubesFilePath()
{
    return files::programDataFile(tube::kOwnTubesFileName);
}

std::vector<tube::ModelSet> modelSetsWithOwnTubes(const std::string &path)
{
    ProgramOwnTubesFiles files;
    tube::OwnTubeStore store(files, path, tube::builtInModelSets());
    store.open();
    return tube::withOwnSets(tube::builtInModelSets(), store.list());
}
