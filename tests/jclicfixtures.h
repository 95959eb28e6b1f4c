// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// JClic projects written by the tests from the format: a document's activities and bags of cells,
// its media, packed as a .jclic.zip or laid out in a folder.
#pragma once
#include "setfixtures.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace jclicfixtures {

using namespace Qt::StringLiterals;

using Media = std::map<QString, QByteArray>;

// A cell of a bag: a picture's medium, a text, a sound's medium, an id; any may be empty.
struct C {
    QString image = {}, text = {}, sound = {}, id = {};
};

inline QString cellXml(const C &c)
{
    QString xml = u"<cell"_s;
    if (!c.image.isEmpty()) xml += QStringLiteral(" image=\"%1\"").arg(c.image);
    if (!c.id.isEmpty()) xml += QStringLiteral(" id=\"%1\"").arg(c.id);
    xml += u"><style/>"_s;
    if (!c.sound.isEmpty()) xml += QStringLiteral("<media type=\"PLAY_AUDIO\" file=\"%1\"/>").arg(c.sound);
    if (!c.text.isEmpty()) xml += QStringLiteral("<p>%1</p>").arg(c.text);
    return xml + u"</cell>"_s;
}

inline QString bag(const QString &id, const std::vector<C> &cells, const QString &extra = {})
{
    QString xml = QStringLiteral("<cells id=\"%1\" rows=\"2\" columns=\"2\"%2>").arg(id, extra);
    for (const C &c : cells) xml += cellXml(c);
    return xml + u"</cells>"_s;
}

inline QString activity(const QString &className, const QString &name, const QString &inside)
{
    return QStringLiteral("<activity class=\"%1\" name=\"%2\"><settings/>%3</activity>").arg(className, name, inside);
}

// The project's document: its media bag names each medium by the file it is in.
inline QByteArray project(const QStringList &activities, const QStringList &media, const QString &version = u"0.1.3"_s)
{
    QString xml = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<JClicProject name=\"proyecto\" "
                      "version=\"%1\"><settings><title>Proyecto</title></settings><activities>")
                      .arg(version);
    xml += activities.join(QString()) + u"</activities><mediaBag>"_s;
    for (const QString &m : media) {
        const QString type = m.endsWith(u".wav") ? u"audio"_s : u"image"_s;
        xml += QStringLiteral("<media name=\"%1\" file=\"%1\" type=\"%2\"/>").arg(m, type);
    }
    return (xml + u"</mediaBag></JClicProject>\n"_s).toUtf8();
}

inline QByteArray colouredPng(int i) { return fixtures::png({40 + i, 30}, QColor::fromHsv((i * 47) % 360, 200, 220)); }

enum class Packing { Zip, Folder };

// The project written as NAME.jclic.zip, or as NAME.jclic beside its media in a folder of its own;
// the path to import.
inline QString write(const QTemporaryDir &dir, Packing packing, const QByteArray &document, const Media &media)
{
    if (packing == Packing::Zip) {
        std::vector<fixtures::Entry> entries{{"animales.jclic", document}};
        for (const auto &[name, bytes] : media) entries.push_back({name, bytes});
        const QString path = dir.filePath("animales.jclic.zip");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(fixtures::zipOf(entries)) < 0) ADD_FAILURE() << "not written";
        return path;
    }
    QDir(dir.path()).mkpath("proyecto");
    const QString folder = dir.filePath("proyecto");
    const auto put = [&](const QString &name, const QByteArray &bytes) {
        QDir(folder).mkpath(QFileInfo(folder + u'/' + name).path());
        QFile f(folder + u'/' + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) < 0) ADD_FAILURE() << "not written: " << name.toStdString();
    };
    put("animales.jclic", document);
    for (const auto &[name, bytes] : media) put(name, bytes);
    return folder + u"/animales.jclic"_s;
}

}  // namespace jclicfixtures
