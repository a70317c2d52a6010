#pragma once

#include "forms/own_tube_page.h"

#include <QObject>

#include <optional>

// What the curves window's page "Власна лампа" held when the window last closed, for the next
// opening: the window is built anew each time, and points read off a sheet must not be lost with
// it. Memory only, for the program's run; nothing is written to a file. One lives with the first
// window (ownTubeKeeper()).
class OwnTubeKeeper : public QObject {
    Q_OBJECT

public:
    explicit OwnTubeKeeper(QObject *parent);

    // The page's work as it was left; none before the first closing, or when the table was left
    // without a single filled cell.
    const std::optional<OwnTubeWork> &work() const { return m_work; }
    // Keeps `work`, or nothing when its table has no filled cell.
    void keep(const OwnTubeWork &work);

private:
    std::optional<OwnTubeWork> m_work;
};

// The keeper of the program's first window, made with its first use; none without a first window.
OwnTubeKeeper *ownTubeKeeper();
