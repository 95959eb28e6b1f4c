// The table of settings and the one routine that reads a settings file against it.
#include "app/settings.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace app {

namespace {
// Defines the settings and works out their values from built-in defaults, the lab's files, the
// user's file and the command line, each later source overwriting the earlier. Each row of this
// table gives a key, its type, its default, its limits and its help text, and the reading, the
// warnings and the help are all driven by it. Settings keeps its values in a list parallel to the
// table, so a row's index is also its value's index. Text from a file passes through
// readSettingValue before it is stored, and a refused value leaves the earlier one standing.
constexpr SettingKey kKeys[] = {
    {"sound/muted", SettingType::Switch, "false", 0, 0, nullptr, nullptr,
     "true: the sound is off. The key M switches it and keeps the choice in the user's file."},
    {"classroom/lock-exit", SettingType::Switch, "false", 0, 0, "lock-exit", nullptr,
     "true: the X and Ctrl+Q no longer end the game; Ctrl+Shift+Q still does."},
    {"access/scan", SettingType::Seconds, "off", 1, 10, "scan", "seconds",
     "One-switch play: in the quiz the focus moves by itself to the next name every so many\n"
     "seconds, saying each, and Space or Enter chooses it."},
    {"record/player", SettingType::Text, "", 0, 0, "player", "name", "The name of the child who plays."},
};

const QString kProgram = QStringLiteral("ondileta");
const QString kFileName = QStringLiteral("ondileta/ondileta.conf");

// The index serves both kKeys and values_; -1 means the key is not in the table. The comparison is
// case-sensitive.
int indexOf(const QString &key)
{
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        if (key == QLatin1String(kKeys[i].key)) return int(i);
    return -1;
}

// A value as the file holds it: quotes round it, as Qt's own writer puts them, come off.
QString unquoted(QString text)
{
    // At least two characters are needed, so that a lone quote is not taken for both the opening
    // and the closing one.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
        text = text.mid(1, text.size() - 2);
        text.replace(QLatin1String("\\\""), QLatin1String("\"")).replace(QLatin1String("\\\\"), QLatin1String("\\"));
    }
    return text;
}

QString keyInFile(const QString &key)
{
    // Splits at the first slash, so sound/muted is shown as [sound] muted, the way a user finds it
    // in the file.
    const QString group = key.section(QLatin1Char('/'), 0, 0), name = key.section(QLatin1Char('/'), 1);
    return QStringLiteral("[%1] %2").arg(group, name);
}
}  // namespace

std::span<const SettingKey> settingKeys() { return kKeys; }

const SettingKey *findSettingKey(const QString &key)
{
    const int i = indexOf(key);
    return i < 0 ? nullptr : &kKeys[i];
}

// Turns text into a value of the key's type, or nothing when it is refused; the caller decides
// what to say about it. Blanks at either end are dropped for all types.
std::optional<QVariant> readSettingValue(const SettingKey &key, const QString &given)
{
    const QString text = given.trimmed();
    switch (key.type) {
    case SettingType::Switch:
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return QVariant(true);
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return QVariant(false);
        return std::nullopt;
    case SettingType::Seconds: {
        // Off is stored as 0, which the lower limit of 1 keeps apart from any number that can be
        // typed.
        if (text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) return QVariant(0.0);
        static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
        if (!number.match(text).hasMatch()) return std::nullopt;
        const double seconds = text.toDouble();
        // Both limits are allowed: for access/scan 1 and 10 pass, while 0.5 and 10.5 are refused.
        if (seconds < key.low || seconds > key.high) return std::nullopt;
        return QVariant(seconds);
    }
    case SettingType::Text:
        // A setting takes one line of the file, so a value with a line break inside has no place
        // there.
        if (text.contains(QLatin1Char('\n'))) return std::nullopt;
        return QVariant(text);
    }
    return std::nullopt;
}

QString settingRange(const SettingKey &key)
{
    switch (key.type) {
    case SettingType::Switch: return QStringLiteral("true or false");
    case SettingType::Seconds:
        return QStringLiteral("%1 to %2 seconds, fractions such as 1.5 too, or off").arg(key.low).arg(key.high);
    case SettingType::Text: return QStringLiteral("any text");
    }
    return {};
}

// The reverse of readSettingValue, for messages: 2.5 seconds gives 2.5, 0 gives off, and an empty
// text gives the word empty so that the sentence has no gap.
QString settingText(const SettingKey &key, const QVariant &value)
{
    switch (key.type) {
    case SettingType::Switch: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case SettingType::Seconds: return value.toDouble() > 0 ? QString::number(value.toDouble()) : QStringLiteral("off");
    case SettingType::Text: return value.toString().isEmpty() ? QStringLiteral("empty") : value.toString();
    }
    return {};
}

QString describeSettings()
{
    QString text = QStringLiteral(
        "Settings are read from the lab's /etc/xdg/ondileta/ondileta.conf (in each folder of\n"
        "$XDG_CONFIG_DIRS), then from the user's own $XDG_CONFIG_HOME/ondileta/ondileta.conf, whose\n"
        "values win; the command line wins over both, for one run. A value of the wrong type or out\n"
        "of range is ignored, with a line on standard error.\n");
    for (const SettingKey &key : kKeys) {
        const QString option =
            !key.option ? QStringLiteral("--mute, --sound")
                        : QStringLiteral("--") + QLatin1String(key.option) +
                              (key.valueName ? QStringLiteral("=") + QString::fromLatin1(key.valueName).toUpper() : QString());
        // Read and written back rather than copied, so that the help shows a default just as the
        // warnings would. Each default in the table must therefore pass its own row's check, as
        // the result is used untested.
        const QString builtIn = settingText(key, *readSettingValue(key, QString::fromUtf8(key.defaultText)));
        // The five texts go in with a single call to arg, so a percent sign within one of them is
        // not taken for a place to fill.
        text += QStringLiteral("  %1: %2; default %3; %4\n      %5\n")
                    .arg(keyInFile(QLatin1String(key.key)), settingRange(key), builtIn, option,
                         QString::fromUtf8(key.about).replace(QLatin1Char('\n'), QLatin1String("\n      ")));
    }
    text += QStringLiteral(
        "A lab's file, for example:\n"
        "  [classroom]\n"
        "  lock-exit=true\n"
        "  [access]\n"
        "  scan=2.5\n");
    return text;
}

QString userSettingsFile()
{
    // The place Qt's own settings take, so that a choice kept by an older game is found again.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + kFileName;
}

QStringList labSettingsFiles()
{
    QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // The standard folder stands in only when the variable is unset or names nothing.
    if (dirs.isEmpty()) dirs.append(QStringLiteral("/etc/xdg"));
    QStringList files;
    // The first folder is the most important: it is read last.
    for (auto dir = dirs.crbegin(); dir != dirs.crend(); ++dir)
        if (QDir::isAbsolutePath(*dir)) files.append(QDir::cleanPath(*dir) + QLatin1Char('/') + kFileName);
    // Should the user's folder be listed among the lab's, its file is still read just once, in its
    // own turn at the end.
    files.removeAll(userSettingsFile());
    return files;
}

Settings::Settings()
{
    // One value for each row, in the table's order; value, set and readFile rely on this.
    for (const SettingKey &key : kKeys) values_.append(*readSettingValue(key, QString::fromUtf8(key.defaultText)));
}

// An unknown key gives an invalid QVariant, which converts to false, 0 or an empty text.
QVariant Settings::value(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? QVariant() : values_.at(i);
}

// Stores the value as it comes, with no check of type or range, so callers pass one already
// checked. An unknown key changes nothing.
void Settings::set(const QString &key, const QVariant &value)
{
    const int i = indexOf(key);
    if (i >= 0) values_[i] = value;
}

void Settings::readFile(const QString &path, const std::function<void(const QString &)> &warn)
{
    QFile file(path);
    // A missing file is the usual case and is passed over without a warning.
    if (!file.exists()) return;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        warn(QStringLiteral("%1: %2: cannot be read (%3); its settings are not used")
                 .arg(kProgram, path, QFileInfo(path).isDir() ? QStringLiteral("a folder") : file.errorString()));
        return;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QString group;
    int firstBadLine = 0, badLines = 0;
    for (int n = 0; n < lines.size(); ++n) {
        // Trimming also takes off the carriage return of a file with Windows line ends.
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (line.endsWith(QLatin1Char(']'))) {
                // Holds for the lines below it until the next heading; keys before the first
                // heading have no group.
                group = line.mid(1, line.size() - 2).trimmed();
                continue;
            }
        } else if (const int equals = line.indexOf(QLatin1Char('=')); equals > 0) {
            const QString name = line.left(equals).trimmed();
            // QSettings writes keys without a group under [General], so that heading adds no
            // prefix. Under [access], scan becomes access/scan.
            const QString key = group.isEmpty() || group == QLatin1String("General") ? name : group + QLatin1Char('/') + name;
            const int i = indexOf(key);
            if (i < 0) continue;  // a key of another program's, or of a later game's
            const QString text = unquoted(line.mid(equals + 1).trimmed());
            if (const std::optional<QVariant> value = readSettingValue(kKeys[i], text)) {
                // A key given twice in one file ends with its last valid value.
                values_[i] = *value;
            } else {
                // The value named as used is whatever stands at this point: if the lab's file gave
                // 2.5 and the user's says 50, the warning says the game uses 2.5.
                warn(QStringLiteral("%1: %2: %3=%4: not %5; ignored, the game uses %6")
                         .arg(kProgram, path, keyInFile(key), text, settingRange(kKeys[i]),
                              settingText(kKeys[i], values_[i])));
            }
            continue;
        }
        if (badLines++ == 0) firstBadLine = n + 1;
    }
    if (badLines > 0)
        warn(QStringLiteral("%1: %2: line %3%4 is not a setting; ignored")
                 .arg(kProgram, path, QString::number(firstBadLine),
                      badLines > 1 ? QStringLiteral(" (and %1 more)").arg(badLines - 1) : QString()));
}

// The order of the calls is the order of precedence. With scan=2.5 in a lab's file and scan=4 in
// the user's, 4 is kept, unless forThisRun holds another value, which is set last.
Settings readSettings(const QList<QPair<QString, QVariant>> &forThisRun, const std::function<void(const QString &)> &warn)
{
    Settings settings;
    for (const QString &file : labSettingsFiles()) settings.readFile(file, warn);
    settings.readFile(userSettingsFile(), warn);
    for (const auto &[key, value] : forThisRun) settings.set(key, value);
    return settings;
}

}  // namespace app
