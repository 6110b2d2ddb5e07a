#pragma once
// The pictures of the main toolbar's buttons (and their menu items), drawn here on a grid
// of 16 x 16 units, at 16 and 32 pixels.
#include <QIcon>

#include "platform/framework/archive/WinTypes.h"

namespace mirelda {

class CToolbarIcons {
public:
    // The picture of a toolbar command; a null icon for any other id.
    static QIcon Icon(UINT nID);
};

} // namespace mirelda
