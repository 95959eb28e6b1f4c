// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word set's zip archive, read from memory or from its file: its entries checked when it is opened, each read by
// name within its limit and the set's, counting what really comes out.
#pragma once
#include "sets/problem.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

struct zip_source;  // libzip's, kept out of the header

namespace sets {

// Whether an entry's name stays inside the archive wherever it might be unpacked: no ".." component, no
// leading "/" or "\", no drive letter.
bool safeEntryName(const QString &name);

class Archive {
public:
    // The archive in bytes, which must outlive it; or the problem that refuses it (the file's name
    // is the caller's to fill in).
    static std::variant<Archive, Problem> open(const QByteArray &bytes);
    // The archive in a file, read from it as its entries are, never held whole: a set of tens of
    // megabytes costs the memory of the entry being read.
    static std::variant<Archive, Problem> openFile(const QString &path);

    Archive(Archive &&) noexcept;
    Archive &operator=(Archive &&) noexcept;
    ~Archive();

    bool contains(const QString &name) const { return index_.contains(name); }
    // Every entry's name, in no particular order: for a reader that looks for its document by kind.
    QStringList names() const { return index_.keys(); }

    enum class Failure { Missing, TooBig, SetTooBig, Unreadable };
    // The entry's bytes, read through a bounded buffer: refused as TooBig once it has said or given
    // more than `limit` bytes, as SetTooBig once the archive's entries have given more than the
    // set's limit together.
    std::variant<QByteArray, Failure> read(const QString &name, std::int64_t limit);

    std::int64_t bytesRead() const { return bytesRead_; }

private:
    struct Zip;
    static std::variant<Archive, Problem> fromSource(::zip_source *source);
    explicit Archive(std::unique_ptr<Zip> zip, QHash<QString, std::uint64_t> index);
    std::unique_ptr<Zip> zip_;
    QHash<QString, std::uint64_t> index_;
    std::int64_t bytesRead_ = 0;
};

}  // namespace sets
