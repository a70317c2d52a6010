#include "app/pictures.h"

#include "resources/resources.h"

#include <QPixmapCache>

namespace app {

QPixmap programIcon()
{
    // Decoded once for the application and the windows that show it, and kept by Qt's pixmap cache.
    static const QString key = QStringLiteral("valvorix:program-icon");
    QPixmap icon;
    if (!QPixmapCache::find(key, &icon)) {
        icon = loadPixmap(Picture::ProgramIcon);
        QPixmapCache::insert(key, icon);
    }
    return icon;
}

} // namespace app
