#include "forms/own_tube_keeper.h"

#include "app/window_registry.h"
#include "forms/Unit1.h"

#include <algorithm>

OwnTubeKeeper::OwnTubeKeeper(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("OwnTubeKeeper"));
}

void OwnTubeKeeper::keep(const OwnTubeWork &work)
{
    const bool filled = std::any_of(work.rows.begin(), work.rows.end(), [](const present::PointRow &row) {
        return std::any_of(row.begin(), row.end(), [](const std::string &cell) { return !cell.empty(); });
    });
    if (filled)
        m_work = work;
    else
        m_work.reset();
}

OwnTubeKeeper *ownTubeKeeper()
{
    TForm1 *form1 = app::window<TForm1>();
    if (!form1)
        return nullptr;
    auto *keeper = form1->findChild<OwnTubeKeeper *>(QString(), Qt::FindDirectChildrenOnly);
    return keeper ? keeper : new OwnTubeKeeper(form1);
}
