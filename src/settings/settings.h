// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's settings: one table of keys, read from the lab's files under the user's own, with the
// command line over both for one run.
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <span>

namespace settings {

enum class SettingType {
    Switch,    // true or false
    Seconds,   // off, or a number of seconds within the key's range (tenths allowed)
    Text,      // any text on one line
    Language,  // a language the game has, by its code (ca, ca@valencia, pt_BR...), or empty: the desktop's
    Folders,   // folders by their whole paths, separated by ';' (a QStringList; empty: none)
    Folder,    // one folder by its whole path, or beneath the user's home as ~/...; empty: the game's own
};

struct SettingKey {
    const char *key;  // "group/name", as in the file's [group] name=value
    SettingType type;
    const char *defaultText;  // the built-in value, as the file would give it
    double low, high;         // the range of a number of seconds
    const char *option;       // the command-line option over it for one run, or null (the sound's switch
                              // has two; a key of the lab's alone, none)
    const char *valueName;    // the option's value as --help names it (translated), or null for a plain switch
    const char *about;        // what it does, for --help and the documentation
};

std::span<const SettingKey> settingKeys();
const SettingKey *findSettingKey(const QString &key);

// A text as the key's type reads it, or nothing when it is of the wrong type or out of range.
std::optional<QVariant> readSettingValue(const SettingKey &key, const QString &text);
// The key's range in words ("1 to 10 seconds, or off").
QString settingRange(const SettingKey &key);
// A value as a file or the help would write it.
QString settingText(const SettingKey &key, const QVariant &value);
// Every key with its type, default, range and option, and an example file for a lab: for --help.
QString describeSettings();

// The user's own file: $XDG_CONFIG_HOME/ondileta/ondileta.conf (~/.config by default), or
// %APPDATA%\Ondileta\ondileta.conf on Windows (places::systemPlaces()).
QString userSettingsFile();
// The lab's files: ondileta/ondileta.conf in the XDG config folders ($XDG_CONFIG_DIRS, /etc/xdg
// by default), or %ProgramData%\Ondileta\ondileta.conf on Windows; the least important first, so
// that each read goes over the one before.
QStringList labSettingsFiles();

// The sound's switch: the file, the command line's --mute and --sound, and the key M all set it.
inline constexpr char kMutedKey[] = "sound/muted";
// The language of the window and the messages: the file, and the command line's --language.
inline constexpr char kLanguageKey[] = "interface/language";
// The folders of word sets a lab names, searched after the user's own.
inline constexpr char kSetFoldersKey[] = "words/folders";
// The word set a class plays, fixed: a set's file or its title; empty, the child chooses.
inline constexpr char kChosenSetKey[] = "words/set";
// The folder of the children's records, where the school's server lets the teachers read them;
// empty, the game's own place (places::Places::records).
inline constexpr char kRecordFolderKey[] = "record/folder";
// The folders of records the class's page was last made from, as the teacher chose them.
inline constexpr char kClassFoldersKey[] = "class/folders";

// A folder as SettingType::Folder gives it, whole: ~/ at its start is the user's home folder.
QString wholeFolder(const QString &given);

class Settings {
public:
    Settings();  // the built-in values

    // Reads one file over what is held. A missing file gives nothing; an unreadable one or one that
    // is no regular file, a line that is no setting or names no key of the table, or a value out
    // of range, of the wrong type or not UTF-8 is passed over with one line to warn, and the value
    // held before stays. Only the file's first settingsfile::kMostBytes are read.
    void readFile(const QString &path, const std::function<void(const QString &)> &warn);
    // A value already checked, for this run only.
    void set(const QString &key, const QVariant &value);

    QVariant value(const QString &key) const;
    bool muted() const { return value(QString::fromLatin1(kMutedKey)).toBool(); }
    bool exitLocked() const { return value(QStringLiteral("classroom/lock-exit")).toBool(); }
    double scanSeconds() const { return value(QStringLiteral("access/scan")).toDouble(); }  // 0: off
    QString childName() const { return value(QStringLiteral("record/player")).toString(); }
    QString language() const { return value(QString::fromLatin1(kLanguageKey)).toString(); }  // empty: the desktop's
    QStringList setFolders() const { return value(QString::fromLatin1(kSetFoldersKey)).toStringList(); }
    QString chosenSet() const { return value(QString::fromLatin1(kChosenSetKey)).toString(); }  // empty: none fixed
    // The records' folder the settings name, whole; empty: the game's own.
    QString recordFolder() const { return wholeFolder(value(QString::fromLatin1(kRecordFolderKey)).toString()); }
    QStringList classFolders() const { return value(QString::fromLatin1(kClassFoldersKey)).toStringList(); }

private:
    QList<QVariant> values_;  // in the table's order
};

// The lab's files, then the user's, then the values of the command line; warnings go to warn.
Settings readSettings(const QList<QPair<QString, QVariant>> &forThisRun,
                      const std::function<void(const QString &)> &warn);

}  // namespace settings
