// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table of settings and the one routine that reads a settings file against it.
#include "settings/settings.h"
#include "language/choice.h"
#include "language/printable.h"
#include "language/text.h"
#include "places/places.h"
#include "settings/settingsfile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <vector>

namespace settings {

namespace {
// Holds the table of settings and turns text from settings files into checked values. Each row
// gives a key, its type, its default as text, the bounds, the command-line option and the help,
// and its position is also the position of its value in a Settings object. readSettings starts
// from the defaults, passes each file to readFile, which checks every recognised entry with
// readSettingValue, and lays the values for this run on top. A default must pass readSettingValue
// for its own type, since its result is used without a check. The help text and the warnings are
// built from the same rows.
constexpr SettingKey kKeys[] = {
    {kMutedKey, SettingType::Switch, "false", 0, 0, nullptr, nullptr,
     TR_NOOP("help",
             "true: el sonido est\u00e1 apagado. La tecla M lo cambia y guarda la elecci\u00f3n en el archivo del "
             "usuario.")},
    {"classroom/lock-exit", SettingType::Switch, "false", 0, 0, "lock-exit", nullptr,
     TR_NOOP("help", "true: la X y Ctrl+Q ya no terminan el juego; Ctrl+May\u00fas+Q s\u00ed.")},
    {"access/scan", SettingType::Seconds, "off", 1, 10, "scan", TR_NOOP("help", "SEGUNDOS"),
     TR_NOOP("help",
             "Juego con un pulsador: en las preguntas el foco pasa solo al nombre siguiente cada\n"
             "tantos segundos, diciendo cada uno, y Espacio o Intro lo elige.")},
    {"record/player", SettingType::Text, "", 0, 0, "player", TR_NOOP("help", "NOMBRE"),
     TR_NOOP("help", "El nombre del ni\u00f1o o la ni\u00f1a que juega.")},
    {kLanguageKey, SettingType::Language, "", 0, 0, "language", TR_NOOP("help", "C\u00d3DIGO"),
     TR_NOOP("help", "El idioma de la ventana y de los mensajes, en lugar del del escritorio.")},
    {kSetFoldersKey, SettingType::Folders, "", 0, 0, nullptr, nullptr,
     TR_NOOP("help",
             "Carpetas de juegos de palabras (archivos .ondileta) que se buscan despu\u00e9s de la del\n"
             "usuario; por ejemplo, una carpeta que el servidor de la escuela comparte.")},
    {kChosenSetKey, SettingType::Text, "", 0, 0, "set", TR_NOOP("help", "JUEGO"),
     TR_NOOP("help",
             "El juego de palabras que juega la clase, por su archivo o su t\u00edtulo; vac\u00edo, el\n"
             "ni\u00f1o elige.")},
    {kRecordFolderKey, SettingType::Folder, "", 0, 0, nullptr, nullptr,
     TR_NOOP("help",
             "La carpeta de los registros de los ni\u00f1os, en lugar de la del juego; por ejemplo, una\n"
             "carpeta del alumno que los maestros pueden leer desde el servidor.")},
    {kClassFoldersKey, SettingType::Folders, "", 0, 0, nullptr, nullptr,
     TR_NOOP("help",
             "Las carpetas de registros de las que ondileta --class hace la p\u00e1gina de la clase\n"
             "cuando no se le da ninguna; la guarda el selector de carpetas.")},
};

// The separator of a list of folders: ':' is in Windows' drive letters, and in the paths GVFS
// gives a network share.
constexpr QChar kFolderSeparator = QLatin1Char(';');

const QString kProgram = QStringLiteral("ondileta");

int indexOf(const QString &key)
{
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        if (key == QLatin1String(kKeys[i].key)) return int(i);
    return -1;
}

// Shows a key as a file writes it: "classroom/lock-exit" becomes "[classroom] lock-exit".
QString keyInFile(const QString &key)
{
    const QString group = key.section(QLatin1Char('/'), 0, 0), name = key.section(QLatin1Char('/'), 1);
    return QStringLiteral("[%1] %2").arg(group, name);
}

// A name or a value a line names is shown by its beginning alone: a line on a terminal.
constexpr int kMostShown = 60;

// Of a file's lines that name no setting, so many are said one by one; the rest are counted.
constexpr int kMostUnknownKeysSaid = 10;

// The group is what stands before the first slash and the name what follows the last, so a key
// needs exactly one slash for these two and keyInFile to agree.
QByteArray groupOf(const SettingKey &key) { return QByteArray(key.key).split('/').first(); }
QByteArray nameOf(const SettingKey &key) { return QByteArray(key.key).split('/').last(); }

// Matches exactly, case included. A near miss gives -1 here and is left to nearestKey, which only
// suggests and sets nothing.
int indexOf(const QByteArray &group, const QByteArray &name)
{
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        if (group == groupOf(kKeys[i]) && name == nameOf(kKeys[i])) return int(i);
    return -1;
}

// A name as it is likely meant: small letters, and - for _ or a space.
QByteArray folded(QByteArray text)
{
    text = text.toLower();
    std::replace(text.begin(), text.end(), '_', '-');
    std::replace(text.begin(), text.end(), ' ', '-');
    return text;
}

// The letters to add, drop, change or swap with the next to make one text of the other.
int distance(const QByteArray &a, const QByteArray &b)
{
    // d[i][j] is the cost of turning the first i bytes of a into the first j bytes of b. The extra
    // row and column stand for an empty beginning, which costs one step for each byte. Bytes are
    // counted, not characters, so an accented letter in UTF-8 weighs more than one.
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
    for (qsizetype i = 0; i <= a.size(); ++i) d[i][0] = int(i);
    for (qsizetype j = 0; j <= b.size(); ++j) d[0][j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i)
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // The three ways to arrive here: drop a byte of a, add one of b, or change one into
            // the other, which is free where they are already equal.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            // Two neighbours swapped count as one step instead of two changes: "sacn" against
            // "scan" reaches the swap at i = 3, j = 3 and takes d[1][1] + 1 = 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The key a line most likely meant: one whose name is near its name, and of those the one whose
// group is nearest its group.
const SettingKey *nearestKey(const QByteArray &group, const QByteArray &name)
{
    // The limit also bounds the work, as distance fills a table of one length by the other for
    // every key.
    if (name.size() > 64 || group.size() > 64) return nullptr;  // no misspelling of a key of ours
    const SettingKey *best = nullptr;
    int bestFar = INT_MAX;
    for (const SettingKey &key : kKeys) {
        const QByteArray keyName = nameOf(key);
        // Only the line's side is folded, so "Lock_Exit" is at distance 0 from "lock-exit".
        const int nameFar = distance(folded(name), keyName);
        // A short name allows one slip and a longer one two: "scam" still suggests "scan", but
        // "skam", two changes away, does not.
        if (nameFar > (keyName.size() <= 4 ? 1 : 2)) continue;
        // A step in the name weighs 100 and a step in the group 1. With groups of at most 64 bytes
        // the group's part stays under 100, so it only decides between names equally near.
        const int far = nameFar * 100 + distance(folded(group), groupOf(key));
        // Strictly less, so of two keys equally far the one earlier in the table is kept.
        if (far < bestFar) best = &key, bestFar = far;
    }
    return best;
}

QString unknownKey(const QString &path, const settingsfile::Line &line)
{
    // All the values go into one call of arg, which fills the places in a single pass: a "%1"
    // inside a path or a name from the file is shown as it is and not filled in again.
    QString text =
        language::tr("message", "%1: %2: l\u00ednea %3: %4 %5 no es ning\u00fan ajuste; no se tiene en cuenta")
            .arg(kProgram, path, QString::number(line.number), language::printable(line.name, kMostShown),
                 line.group.isEmpty()
                     ? language::tr("message", "fuera de todo grupo")
                     : language::tr("message", "en [%1]").arg(language::printable(line.group, kMostShown)));
    if (const SettingKey *key = nearestKey(line.group, line.name))
        text += language::tr("message", " (\u00bfquer\u00eda decir %1 en [%2]?)")
                    .arg(QLatin1String(nameOf(*key)), QLatin1String(groupOf(*key)));
    return text;
}

// A value of the game's as a message shows it.
QString shownValue(const SettingKey &key, const QVariant &value)
{
    return language::printable(settingText(key, value).toUtf8(), kMostShown);
}
}  // namespace

std::span<const SettingKey> settingKeys() { return kKeys; }

// Points into the table itself, so it holds for the whole run and is not to be freed; null for an
// unknown key.
const SettingKey *findSettingKey(const QString &key)
{
    const int i = indexOf(key);
    return i < 0 ? nullptr : &kKeys[i];
}

// Gives the value in the type the rest of the code expects: a bool for Switch, a double for
// Seconds, a QStringList for Folders and a QString for the others. Nothing is returned for text
// that does not fit, and the caller decides what to say of it.
std::optional<QVariant> readSettingValue(const SettingKey &key, const QString &given)
{
    // A name is taken as it is written: the file takes the spaces off a value's ends unless it is
    // quoted.
    const QString text = key.type == SettingType::Text ? given : given.trimmed();
    switch (key.type) {
    case SettingType::Switch:
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return QVariant(true);
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return QVariant(false);
        return std::nullopt;
    case SettingType::Seconds: {
        // Tested before the bounds, because off is stored as 0, which lies outside a range such as
        // 1 to 10. A written "0" is refused there.
        if (text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) return QVariant(0.0);
        static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
        if (!number.match(text).hasMatch()) return std::nullopt;
        const double seconds = text.toDouble();
        if (seconds < key.low || seconds > key.high) return std::nullopt;
        return QVariant(seconds);
    }
    case SettingType::Text:
        if (text.contains(QLatin1Char('\n'))) return std::nullopt;
        return QVariant(text);
    case SettingType::Language:
        if (!text.isEmpty() && !language::isKnown(text)) return std::nullopt;
        return QVariant(text);
    case SettingType::Folders: {
        // A relative folder would be read from wherever the game was started.
        QStringList folders;
        // Empty pieces are dropped here and pieces of spaces alone below, so "/a; ;/b;" gives /a
        // and /b, and an empty text gives an empty list.
        for (const QString &part : text.split(kFolderSeparator, Qt::SkipEmptyParts)) {
            const QString folder = part.trimmed();
            if (folder.isEmpty()) continue;
            // One folder that is not absolute refuses the whole list, not just itself. "~/" is not
            // absolute either, so it is taken for Folder but not for Folders.
            if (!QDir::isAbsolutePath(folder)) return std::nullopt;
            folders.append(folder);
        }
        return QVariant(folders);
    }
    // Empty is accepted and means the game's own folder. A path under "~/" is kept as written, and
    // wholeFolder turns it into a full one. A line break or the list separator refuses the path
    // even where its beginning is right.
    case SettingType::Folder:
        // ~ alone, or ~name, would be a guess at whose home is meant.
        if (text.isEmpty() || text.startsWith(QLatin1String("~/")) ||
            (QDir::isAbsolutePath(text) && !text.startsWith(QLatin1Char('~'))))
            return text.contains(QLatin1Char('\n')) || text.contains(kFolderSeparator) ? std::nullopt
                                                                                       : std::optional(QVariant(text));
        return std::nullopt;
    }
    return std::nullopt;
}

QString settingRange(const SettingKey &key)
{
    switch (key.type) {
    case SettingType::Switch: return language::tr("message", "true o false");
    case SettingType::Seconds:
        return language::tr("message", "de %1 a %2 segundos, tambi\u00e9n con decimales como 1.5, u off")
            .arg(key.low)
            .arg(key.high);
    case SettingType::Text: return language::tr("message", "cualquier texto");
    case SettingType::Language:
        return language::tr("message", "un idioma que tenga el juego (%1), o vac\u00edo para el del escritorio")
            .arg(language::available().join(QStringLiteral(", ")));
    case SettingType::Folders:
        return language::tr("message", "carpetas por su ruta entera, con %1 entre una y otra").arg(kFolderSeparator);
    case SettingType::Folder:
        return language::tr("message", "una carpeta por su ruta entera, o bajo la carpeta personal como ~/...");
    }
    return {};
}

// For people to read, not for writing back to a file: an empty value comes out as translated
// words, which readSettingValue would refuse or take for a real value.
QString settingText(const SettingKey &key, const QVariant &value)
{
    switch (key.type) {
    case SettingType::Switch: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case SettingType::Seconds: return value.toDouble() > 0 ? QString::number(value.toDouble()) : QStringLiteral("off");
    case SettingType::Text:
        return value.toString().isEmpty() ? language::tr("message", "vac\u00edo") : value.toString();
    case SettingType::Language:
        return value.toString().isEmpty() ? language::tr("message", "el del escritorio") : value.toString();
    case SettingType::Folders:
        return value.toStringList().isEmpty() ? language::tr("message", "ninguna")
                                              : value.toStringList().join(kFolderSeparator);
    case SettingType::Folder:
        return value.toString().isEmpty() ? language::tr("message", "la del juego") : value.toString();
    }
    return {};
}

QString describeSettings()
{
    QString text = places::settingsPlacesText();
    for (const SettingKey &key : kKeys) {
        // The sound setting has no option in its row but is governed by two switches without a
        // value, so they are named by hand here.
        const QString option =
            key.option ? QStringLiteral("--") + QLatin1String(key.option) +
                             (key.valueName ? QStringLiteral("=") + language::tr("help", key.valueName) : QString())
            : key.key == QLatin1String(kMutedKey) ? QStringLiteral("--mute, --sound")
                                                  : QString();
        // The default goes through the same reading and showing as a value from a file, so the
        // help words it as the warnings do.
        const QString builtIn = settingText(key, *readSettingValue(key, QString::fromUtf8(key.defaultText)));
        // Lines after the first are indented by six spaces, to stand under the first in the layout
        // below.
        const QString about = language::tr("help", key.about).replace(QLatin1Char('\n'), QLatin1String("\n      "));
        text += option.isEmpty()
                    ? language::tr("help", "  %1: %2; por omisi\u00f3n %3\n      %4\n")
                          .arg(keyInFile(QLatin1String(key.key)), settingRange(key), builtIn, about)
                    : language::tr("help", "  %1: %2; por omisi\u00f3n %3; %4\n      %5\n")
                          .arg(keyInFile(QLatin1String(key.key)), settingRange(key), builtIn, option, about);
    }
    text += language::tr("help", "Un archivo de sala, por ejemplo:") + QStringLiteral(
                                                                           "\n"
                                                                           "  [classroom]\n"
                                                                           "  lock-exit=true\n"
                                                                           "  [access]\n"
                                                                           "  scan=2.5\n");
    return text;
}

// Drops only the tilde and keeps its slash: "~/notas" becomes the home folder followed by
// "/notas". Any other path comes back unchanged.
QString wholeFolder(const QString &given)
{
    return given.startsWith(QLatin1String("~/")) ? QDir::homePath() + given.mid(1) : given;
}

QString userSettingsFile() { return places::systemPlaces().userSettings; }

QStringList labSettingsFiles() { return places::systemPlaces().labSettings; }

Settings::Settings()
{
    // Appended in the table's order, which is what lets an index found in kKeys be used in
    // values_.
    for (const SettingKey &key : kKeys) values_.append(*readSettingValue(key, QString::fromUtf8(key.defaultText)));
}

QVariant Settings::value(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? QVariant() : values_.at(i);
}

// The value is stored without a check against the key's type or range, so it should be what
// readSettingValue would give. An unknown key changes nothing.
void Settings::set(const QString &key, const QVariant &value)
{
    const int i = indexOf(key);
    if (i >= 0) values_[i] = value;
}

// Changes only the settings the file gives validly; the others keep what they had, so files can be
// read one over another. Where a file gives a key twice, the last valid entry stands.
void Settings::readFile(const QString &path, const std::function<void(const QString &)> &warn)
{
    const settingsfile::Loaded file = settingsfile::load(path);
    switch (file.status) {
    case settingsfile::Loaded::Read: break;
    // A missing file is normal and passes without a warning.
    case settingsfile::Loaded::Missing: return;
    case settingsfile::Loaded::Folder:
    case settingsfile::Loaded::NotAFile:
    case settingsfile::Loaded::Unreadable:
        warn(language::tr("message", "%1: %2: no se puede leer (%3); sus ajustes no se usan")
                 .arg(kProgram, path,
                      file.status == settingsfile::Loaded::Folder ? language::tr("message", "es una carpeta")
                      : file.status == settingsfile::Loaded::NotAFile
                          ? language::tr("message", "no es un archivo normal")
                          : file.error));
        return;
    }
    // Only a warning: the part that was read is still used.
    if (file.cut)
        warn(language::tr("message",
                          "%1: %2: tiene m\u00e1s de %3 KiB, mucho m\u00e1s de lo que ocupan unos ajustes; solo se lee "
                          "su principio")
                 .arg(kProgram, path, QString::number(settingsfile::kMostBytes / 1024)));
    int firstBadLine = 0, badLines = 0, unknownKeys = 0;
    for (const settingsfile::Line &line : settingsfile::parse(file.bytes)) {
        // The count goes up only for lines of this kind, and the first of them leaves its number
        // for the single warning at the end.
        if (line.kind == settingsfile::Line::Other && badLines++ == 0) firstBadLine = line.number;
        if (line.kind != settingsfile::Line::Entry) continue;
        const int i = indexOf(line.group, line.name);
        if (i < 0) {
            // Counting goes on past the limit, since the closing message needs the total.
            if (++unknownKeys <= kMostUnknownKeysSaid) warn(unknownKey(path, line));
            continue;
        }
        const QString key = QLatin1String(kKeys[i].key);
        // Shortened for the messages alone; the value itself is read from the whole of line.value.
        const QString given = language::printable(line.value, kMostShown);
        // Checked on the bytes, because fromUtf8 would put replacement characters for bad ones and
        // the text could then pass as a valid name.
        if (!language::isUtf8(line.value)) {
            warn(language::tr("message", "%1: %2: %3=%4: no es texto UTF-8; no se tiene en cuenta, el juego usa %5")
                     .arg(kProgram, path, keyInFile(key), given, shownValue(kKeys[i], values_[i])));
        } else if (const std::optional<QVariant> value = readSettingValue(kKeys[i], QString::fromUtf8(line.value))) {
            values_[i] = *value;
        } else {
            // The value shown is the one in force at this point, which may come from an earlier
            // file or an earlier line and need not be the default.
            warn(language::tr("message", "%1: %2: %3=%4: no es %5; no se tiene en cuenta, el juego usa %6")
                     .arg(kProgram, path, keyInFile(key), given, settingRange(kKeys[i]),
                          shownValue(kKeys[i], values_[i])));
        }
    }
    // With 13 unknown names, ten have been said one by one and this line counts the other 3.
    if (unknownKeys > kMostUnknownKeysSaid)
        warn(language::tr("message",
                          "%1: %2: otras %3 l\u00edneas no nombran ning\u00fan ajuste; no se tienen en cuenta")
                 .arg(kProgram, path, QString::number(unknownKeys - kMostUnknownKeysSaid)));
    if (badLines > 0)
        warn(language::tr("message", "%1: %2: la l\u00ednea %3%4 no es un ajuste; no se tiene en cuenta")
                 .arg(kProgram, path, QString::number(firstBadLine),
                      badLines > 1 ? language::tr("message", " (y %1 m\u00e1s)").arg(badLines - 1) : QString()));
}

// What is applied later wins: the defaults, the lab's files in their order, the user's file, then
// the values for this run. With scan=2.5 from the lab and scan=4 from the user, the result is 4
// unless this run sets its own.
Settings readSettings(const QList<QPair<QString, QVariant>> &forThisRun,
                      const std::function<void(const QString &)> &warn)
{
    Settings settings;
    for (const QString &file : labSettingsFiles()) settings.readFile(file, warn);
    settings.readFile(userSettingsFile(), warn);
    for (const auto &[key, value] : forThisRun) settings.set(key, value);
    return settings;
}

}  // namespace settings
