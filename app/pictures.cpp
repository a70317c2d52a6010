#include "app/pictures.h"

#include "resources/resources.h"

namespace app {

QPixmap hubPhotograph()
{
    return loadPixmap(Picture::HubPhoto);
}

QPixmap programIcon()
{
    return loadPixmap(Picture::ProgramIcon);
}

} // namespace app
