#pragma once

#include "calc/tube/own_tube_store.h"

#include <string>
#include <vector>

// The builder's own-tubes file as the program reaches it: read as every user's file is
// (files::readUserFile: a regular file of at most tube::kLargestOwnTubesFile bytes, opened without
// blocking) and written as every file of the program is (files::saveFile: through the folder
// checked once, a temporary file that replaces the old one only when complete), with its folder
// created first; the copy before the first change to a file with broken lines beside it.
class ProgramOwnTubesFiles : public tube::OwnTubesFiles {
public:
    // A missing file, or the reason it cannot be read: "файла немає", "це тека, а не файл", "це не
    // звичайний файл (канал, пристрій чи сокет)", "файл більший за 1 МіБ", "його не можна відкрити: …".
    tube::OwnTubesFileRead read(const std::string &path) override;
    // Throws tube::OwnTubesFileError: "Не вдалося створити папку «…».", "Не вдалося записати файл
    // «…»: немає доступу до нього або диск заповнено. Файл залишився таким, як був.", or for a name
    // that saving refuses (another user's link, a FIFO) "Не вдалося записати файл «…»: <why>. Файл
    // залишився таким, як був."
    void save(const std::string &path, const std::string &bytes) override;
    // Throws tube::OwnTubesFileError "Не вдалося зберегти копію файла «…»."
    std::string keepCopy(const std::string &path) override;
};

// $XDG_DATA_HOME/valvorix/my-tubes.csv of this process's environment, ~/.local/share/valvorix/
// when that is unset or not an absolute path: files::programDataFile(), as for the own cores.
std::string ownTubesFilePath();

// The table's sets and then the builder's own tubes of the file `path`, for a window that draws the
// design's tube (the analysis sheet's tube page): the lines the file cannot give are left out
// without a word (the curves window names them), and a file that cannot be read gives none.
std::vector<tube::ModelSet> modelSetsWithOwnTubes(const std::string &path);
