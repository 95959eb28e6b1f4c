// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reading of a word set: the archive, set.json, then each word's picture and sound.
#include "sets/setreader.h"
#include "sets/archive.h"
#include "sets/limits.h"
#include "sets/setdescription.h"
#include "sets/setmedia.h"
#include <QFile>
#include <QFileInfo>
#include <variant>

namespace sets {

namespace {
ReadSet refused(Problem problem, const QString &fileName)
{
    problem.file = fileName;
    return ReadSet{std::nullopt, problem, {}};
}

constexpr std::int64_t inMegabytes(std::int64_t bytes) { return bytes / kMegabyte; }

// The bytes of a word's picture or sound (`about` names it), or the fault that reading them came
// to: `missing` or `tooBig` of the word's own, `about`'s where they cannot be read, or SetTooBig.
std::variant<QByteArray, Problem> readEntry(Archive &archive, const Problem &about, std::int64_t most, Fault missing,
                                            Fault tooBig)
{
    auto read = archive.read(about.entry, most);
    const auto *failure = std::get_if<Archive::Failure>(&read);
    if (!failure) return std::get<QByteArray>(std::move(read));
    Problem p = about;
    switch (*failure) {
    case Archive::Failure::Missing: p.fault = missing; break;
    case Archive::Failure::TooBig:
        p.fault = tooBig;
        p.limit = inMegabytes(most);
        break;
    case Archive::Failure::SetTooBig: return Problem{Fault::SetTooBig, {}, {}, {}, inMegabytes(kMostSetBytes)};
    case Archive::Failure::Unreadable: break;
    }
    return p;
}

// Reads the word's picture into it; the fault that leaves it out otherwise, or SetTooBig.
std::optional<Problem> addPicture(Archive &archive, Word &word, PictureCheck check)
{
    const Problem about{Fault::PictureUnreadable, {}, word.written, word.pictureEntry};
    auto read = readEntry(archive, about, kMostPictureBytes, Fault::PictureMissing, Fault::PictureTooBig);
    if (const auto *problem = std::get_if<Problem>(&read)) return *problem;
    QByteArray bytes = std::get<QByteArray>(std::move(read));
    const std::optional<Picture> picture = readPicture(bytes, check == PictureCheck::Decoded);
    if (!picture) return about;
    if (picture->size.width() > kMostPictureSide || picture->size.height() > kMostPictureSide) {
        Problem p = about;
        p.fault = Fault::PictureTooLarge;
        p.limit = kMostPictureSide;
        p.width = picture->size.width();
        p.height = picture->size.height();
        return p;
    }
    word.picture = std::move(bytes);
    word.pictureFormat = picture->format;
    word.pictureSize = picture->size;
    return std::nullopt;
}

// Reads the word's sound into it, if it has one; the fault that leaves it silent otherwise, or SetTooBig.
std::optional<Problem> addSound(Archive &archive, Word &word)
{
    if (word.soundEntry.isEmpty()) return std::nullopt;
    const Problem about{Fault::SoundUnreadable, {}, word.written, word.soundEntry};
    auto read = readEntry(archive, about, kMostSoundBytes, Fault::SoundMissing, Fault::SoundTooBig);
    if (const auto *problem = std::get_if<Problem>(&read)) return *problem;
    QByteArray bytes = std::get<QByteArray>(std::move(read));
    const std::optional<double> seconds = wavSeconds(bytes);
    if (!seconds) return about;
    if (*seconds > kMostSoundSeconds) {
        Problem p = about;
        p.fault = Fault::SoundTooLong;
        p.limit = kMostSoundSeconds;
        return p;
    }
    word.sound = std::move(bytes);
    return std::nullopt;
}
}  // namespace

QStringList ReadSet::lines() const
{
    QStringList result;
    for (const Problem &p : leftOut) result.append(line(p));
    if (refusal) result.append(line(*refusal));
    return result;
}

namespace {
ReadSet readArchive(std::variant<Archive, Problem> opened, const QString &fileName, PictureCheck check,
                    const WordTaken &taken)
{
    if (auto *problem = std::get_if<Problem>(&opened)) return refused(*problem, fileName);
    Archive &archive = std::get<Archive>(opened);

    auto json = archive.read(QStringLiteral("set.json"), kMostDescriptionBytes);
    if (const auto *failure = std::get_if<Archive::Failure>(&json)) {
        switch (*failure) {
        case Archive::Failure::Missing: return refused(Problem{Fault::NoDescription}, fileName);
        case Archive::Failure::TooBig:
            return refused(
                Problem{Fault::EntryTooBig, {}, {}, QStringLiteral("set.json"), inMegabytes(kMostDescriptionBytes)},
                fileName);
        case Archive::Failure::SetTooBig:
            return refused(Problem{Fault::SetTooBig, {}, {}, {}, inMegabytes(kMostSetBytes)}, fileName);
        case Archive::Failure::Unreadable: return refused(Problem{Fault::NotAZip}, fileName);
        }
    }
    auto described = readDescription(std::get<QByteArray>(json));
    if (auto *problem = std::get_if<Problem>(&described)) return refused(*problem, fileName);
    Description &description = std::get<Description>(described);

    ReadSet result;
    result.leftOut = std::move(description.leftOut);
    WordSet set = std::move(description.set);
    std::vector<Word> words;
    for (Word &word : set.words) {
        std::optional<Problem> pictureProblem = addPicture(archive, word, check);
        if (pictureProblem && pictureProblem->fault == Fault::SetTooBig) return refused(*pictureProblem, fileName);
        if (pictureProblem) {
            result.leftOut.push_back(*pictureProblem);
            continue;
        }
        std::optional<Problem> soundProblem = addSound(archive, word);
        if (soundProblem && soundProblem->fault == Fault::SetTooBig) return refused(*soundProblem, fileName);
        if (soundProblem) result.leftOut.push_back(*soundProblem);
        if (taken) taken(word);
        words.push_back(std::move(word));
    }
    for (Problem &p : result.leftOut) p.file = fileName;
    if (qsizetype(words.size()) < kFewestWords) {
        result.refusal = Problem{Fault::TooFewLeft, fileName, {}, {}, kFewestWords, qsizetype(words.size())};
        return result;
    }
    set.words = std::move(words);
    result.set = std::move(set);
    return result;
}
}  // namespace

ReadSet readSet(const QByteArray &bytes, const QString &fileName, PictureCheck check, const WordTaken &taken)
{
    return readArchive(Archive::open(bytes), fileName, check, taken);
}

ReadSet readSetFile(const QString &path, PictureCheck check, const WordTaken &taken)
{
    // A regular file alone: opening a pipe or a device could wait for ever.
    if (!QFileInfo(path).isFile()) return refused(Problem{Fault::CannotOpen}, path);
    // Read from the file as each entry is: a set is never in memory whole.
    return readArchive(Archive::openFile(path), path, check, taken);
}

}  // namespace sets
