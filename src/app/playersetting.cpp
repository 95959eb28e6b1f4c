// Reads the player's name with QSettings, under the program's own name.
#include "app/playersetting.h"
#include <QSettings>

namespace app {

QString keptPlayer()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ondileta"), QStringLiteral("ondileta"));
    return settings.value(QStringLiteral("record/player")).toString();
}

}  // namespace app
