#pragma once

#include "handbook/zuvazozi/tube_table.h"

#include <optional>
#include <vector>

class QString;

namespace zuvazozi {

// Shows the modal tube picker over the application's active window: a search field ("Search"),
// the list of tubes with their four figures ("TubeList"), OK and Cancel. Returns the index of the
// chosen tube, or nullopt when the user cancels. Everything it creates is destroyed before it
// returns. Needs a running QApplication.
std::optional<size_t> pickTube(const std::vector<Tube> &tubes, const QString &decimalSeparator);

// Finds a tube by name, without regard to letter case; nullopt when there is none.
std::optional<size_t> findTube(const std::vector<Tube> &tubes, const QString &name);

} // namespace zuvazozi
