// The kept choice of sound off or on, in the user's settings ($XDG_CONFIG_HOME/ondileta/ondileta.conf).
#pragma once

namespace app {

bool keptMuted();
void keepMuted(bool muted);

}  // namespace app
