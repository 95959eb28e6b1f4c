// The player named in the user's settings ([record] player in ondileta.conf), for a launcher that
// gives no --player.
#pragma once
#include <QString>

namespace app {

// Empty when none is set: the account's own record.
QString keptPlayer();

}  // namespace app
