// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The zip archive of a word set through libzip, from memory or read from its file a piece at a time,
// never from what its entries say of their own sizes alone.
#include "sets/archive.h"
#include "sets/limits.h"
#include "sets/zipapi.h"
#include <QFile>
#include <algorithm>

namespace sets {

namespace {
// libzip's functions, once an archive is open: opening one looks first that the library is there.
const ZipApi &lib() { return *zipApi(); }
}  // namespace

struct Archive::Zip {
    zip_t *archive = nullptr;
    ~Zip()
    {
        if (archive) lib().zip_discard(archive);  // read only: nothing to write back
    }
};

namespace {
constexpr std::uint32_t kFileTypeMask = 0170000;  // of a Unix mode, in the high half of the attributes
constexpr std::uint32_t kSymbolicLink = 0120000;
constexpr qsizetype kChunk = 64 * 1024;

bool isLink(zip_t *archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (lib().zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kFileTypeMask) == kSymbolicLink;
}
}  // namespace

// Plain string work, no regular expression: a set is read on the finder's threads (setdescription.cpp
// says why that matters on Windows).
bool safeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\')) return false;
    const auto asciiLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (name.size() >= 2 && asciiLetter(name[0]) && name[1] == u':') return false;  // a drive
    qsizetype part = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != u'/' && name[i] != u'\\') continue;
        if (QStringView(name).sliced(part, i - part) == u"..") return false;
        part = i + 1;
    }
    return true;
}

Archive::Archive(std::unique_ptr<Zip> zip, QHash<QString, std::uint64_t> index)
    : zip_(std::move(zip)), index_(std::move(index))
{}
Archive::Archive(Archive &&) noexcept = default;
Archive &Archive::operator=(Archive &&) noexcept = default;
Archive::~Archive() = default;

namespace {
// A set's file read through Qt, a piece at a time as libzip asks: never held whole in memory, and
// its name read as the system reads names on each system.
struct FileSource {
    QFile file;
    zip_error_t error;
};

zip_int64_t readFile(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *source = static_cast<FileSource *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN: return source->file.seek(0) ? 0 : -1;
    case ZIP_SOURCE_READ: {
        const qint64 got =
            source->file.read(static_cast<char *>(data), qint64(std::min<zip_uint64_t>(length, 1 << 30)));
        if (got < 0) lib().zip_error_set(&source->error, ZIP_ER_READ, 0);
        return got;
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto *stat = static_cast<zip_stat_t *>(data);
        lib().zip_stat_init(stat);
        stat->size = zip_uint64_t(source->file.size());
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return lib().zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        lib().zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t at = lib().zip_source_seek_compute_offset(
            zip_uint64_t(source->file.pos()), zip_uint64_t(source->file.size()), data, length, &source->error);
        if (at < 0) return -1;
        if (!source->file.seek(at)) {
            lib().zip_error_set(&source->error, ZIP_ER_SEEK, 0);
            return -1;
        }
        return 0;
    }
    case ZIP_SOURCE_TELL: return source->file.pos();
    case ZIP_SOURCE_SUPPORTS:
        return lib().zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                    ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                                    ZIP_SOURCE_SUPPORTS, -1);
    default: lib().zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}
}  // namespace

std::variant<Archive, Problem> Archive::open(const QByteArray &bytes)
{
    // libzip takes no bytes for an archive of no entries; no file is one.
    if (bytes.isEmpty()) return Problem{Fault::NotAZip};
    if (bytes.size() > kMostSetBytes) return Problem{Fault::SetTooBig, {}, {}, {}, kMostSetBytes / kMegabyte};
    if (!zipApi()) return Problem{Fault::NoZipReader};
    zip_error_t error;
    lib().zip_error_init(&error);
    zip_source_t *source = lib().zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    lib().zip_error_fini(&error);
    return fromSource(source);
}

std::variant<Archive, Problem> Archive::openFile(const QString &path)
{
    if (!zipApi()) return Problem{Fault::NoZipReader};
    auto *state = new FileSource;
    lib().zip_error_init(&state->error);
    state->file.setFileName(path);
    if (!state->file.open(QIODevice::ReadOnly)) {
        lib().zip_error_fini(&state->error);
        delete state;
        return Problem{Fault::CannotOpen};
    }
    const qint64 size = state->file.size();
    if (size == 0 || size > kMostSetBytes) {
        lib().zip_error_fini(&state->error);
        delete state;
        if (size == 0) return Problem{Fault::NotAZip};
        return Problem{Fault::SetTooBig, {}, {}, {}, kMostSetBytes / kMegabyte};
    }
    zip_error_t error;
    lib().zip_error_init(&error);
    zip_source_t *source = lib().zip_source_function_create(readFile, state, &error);
    lib().zip_error_fini(&error);
    if (!source) {
        lib().zip_error_fini(&state->error);
        delete state;
    }
    return fromSource(source);
}

std::variant<Archive, Problem> Archive::fromSource(zip_source_t *source)
{
    if (!source) return Problem{Fault::NotAZip};
    zip_error_t error;
    lib().zip_error_init(&error);
    auto zip = std::make_unique<Zip>();
    zip->archive = lib().zip_open_from_source(source, ZIP_RDONLY, &error);
    lib().zip_error_fini(&error);
    if (!zip->archive) {
        lib().zip_source_free(source);
        return Problem{Fault::NotAZip};
    }
    const zip_int64_t count = lib().zip_get_num_entries(zip->archive, 0);
    if (count < 0) return Problem{Fault::NotAZip};
    if (count > kMostEntries) return Problem{Fault::TooManyEntries, {}, {}, {}, kMostEntries};
    QHash<QString, std::uint64_t> index;
    std::uint64_t claimed = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t stat;
        lib().zip_stat_init(&stat);
        if (lib().zip_stat_index(zip->archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return Problem{Fault::NotAZip};
        const QString name = QString::fromUtf8(stat.name);
        if (!safeEntryName(name) || isLink(zip->archive, i)) return Problem{Fault::UnsafeEntryName, {}, {}, name};
        if (stat.valid & ZIP_STAT_SIZE) {
            if (stat.size > std::uint64_t(kMostSetBytes))
                return Problem{Fault::EntryTooBig, {}, {}, name, kMostSetBytes / kMegabyte};
            claimed += stat.size;
            if (claimed > std::uint64_t(kMostSetBytes))
                return Problem{Fault::SetTooBig, {}, {}, {}, kMostSetBytes / kMegabyte};
        }
        if (!index.contains(name)) index.insert(name, i);
    }
    return Archive(std::move(zip), std::move(index));
}

std::variant<QByteArray, Archive::Failure> Archive::read(const QString &name, std::int64_t limit)
{
    const auto found = index_.constFind(name);
    if (found == index_.constEnd()) return Failure::Missing;
    zip_stat_t stat;
    lib().zip_stat_init(&stat);
    const bool sized = lib().zip_stat_index(zip_->archive, *found, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE);
    if (sized && stat.size > std::uint64_t(limit)) return Failure::TooBig;
    zip_file_t *file = lib().zip_fopen_index(zip_->archive, *found, 0);
    if (!file) return Failure::Unreadable;
    QByteArray bytes;
    // Room for what the entry says it holds, within its limit, in one piece: grown a chunk at a
    // time, a photograph's bytes would leave a trail of freed sizes behind in the memory's pools.
    // What really comes out is still counted below, whatever the entry said.
    if (sized) bytes.reserve(qsizetype(stat.size));
    QByteArray chunk(kChunk, Qt::Uninitialized);
    std::variant<QByteArray, Failure> result = Failure::Unreadable;
    for (;;) {
        const zip_int64_t got = lib().zip_fread(file, chunk.data(), zip_uint64_t(chunk.size()));
        if (got < 0) break;
        if (got == 0) {
            result = std::move(bytes);
            break;
        }
        bytesRead_ += got;
        if (bytes.size() + got > limit) {
            result = Failure::TooBig;
            break;
        }
        if (bytesRead_ > kMostSetBytes) {
            result = Failure::SetTooBig;
            break;
        }
        bytes.append(chunk.constData(), qsizetype(got));
    }
    lib().zip_fclose(file);
    return result;
}

}  // namespace sets
