// Reads and writes the sound choice with QSettings, under the program's own name.
#include "app/soundsetting.h"
#include <QSettings>
#include <memory>

namespace app {

namespace {
const QString kKey = QStringLiteral("sound/muted");

std::unique_ptr<QSettings> settings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ondileta"),
                                       QStringLiteral("ondileta"));
}
}  // namespace

bool keptMuted() { return settings()->value(kKey, false).toBool(); }

void keepMuted(bool muted) { settings()->setValue(kKey, muted); }

}  // namespace app
