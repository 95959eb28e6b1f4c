// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The zip written by libzip into a buffer of its own, then copied out whole.
#include "wordmaker/zipwriting.h"
#include <zip.h>

namespace wordmaker {

namespace {
// 2026-01-01 00:00, as the zip format writes a time: a date and time of day with no time zone, set
// as they are so that the build machine's zone does not change them.
constexpr zip_uint16_t kEntryDate = ((2026 - 1980) << 9) | (1 << 5) | 1, kEntryTime = 0;
constexpr zip_uint32_t kFileAttributes = 0100644u << 16;  // a plain file, readable by all
}  // namespace

QByteArray zipArchive(const std::map<QString, QByteArray> &entries, QString *why)
{
    const auto fail = [why](const QString &message) {
        if (why) *why = message;
        return QByteArray();
    };
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *out = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!out) return fail(QString::fromUtf8(zip_error_strerror(&error)));
    zip_source_keep(out);  // kept past zip_close, which writes into it
    zip_t *archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(out);
        return fail(QString::fromUtf8(zip_error_strerror(&error)));
    }
    for (const auto &[name, bytes] : entries) {
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        bool ok = index >= 0;
        if (!ok && source) zip_source_free(source);
        if (ok) {
            const auto at = zip_uint64_t(index);
            ok = zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) == 0 &&
                 zip_file_set_dostime(archive, at, kEntryTime, kEntryDate, 0) == 0 &&
                 zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, kFileAttributes) == 0;
        }
        if (!ok) {
            const QString message = name + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            zip_source_free(out);
            return fail(message);
        }
    }
    // The bytes given to zip_source_buffer are read here, while `entries` still holds them.
    if (zip_close(archive) != 0) {
        const QString message = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(out);
        return fail(message);
    }
    QByteArray bytes;
    if (zip_source_open(out) == 0) {
        zip_source_seek(out, 0, SEEK_END);
        bytes.resize(qsizetype(zip_source_tell(out)));
        zip_source_seek(out, 0, SEEK_SET);
        if (zip_source_read(out, bytes.data(), zip_uint64_t(bytes.size())) != zip_int64_t(bytes.size())) bytes.clear();
        zip_source_close(out);
    }
    zip_source_free(out);
    return bytes.isEmpty() ? fail(QStringLiteral("the archive made could not be read back")) : bytes;
}

}  // namespace wordmaker
