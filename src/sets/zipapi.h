// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of libzip a set's archive uses, looked up when a set is first read rather than loaded
// with the program: the library and the ones it brings (libcrypto among them) would delay the
// first screen of a game that may never read a set.
#pragma once
#include <zip.h>

namespace sets {

struct ZipApi {
// clang-format off
#define ONDILETA_ZIP_FUNCTIONS(X)                                                                            \
    X(zip_error_init) X(zip_error_fini) X(zip_error_set) X(zip_error_to_data) X(zip_stat_init)              \
    X(zip_source_buffer_create) X(zip_source_function_create) X(zip_source_free)                             \
    X(zip_source_seek_compute_offset) X(zip_source_make_command_bitmap) X(zip_open_from_source)             \
    X(zip_discard) X(zip_get_num_entries) X(zip_stat_index) X(zip_file_get_external_attributes)             \
    X(zip_fopen_index) X(zip_fread) X(zip_fclose)
// clang-format on
#define ONDILETA_ZIP_MEMBER(name) decltype(&::name) name = nullptr;
    ONDILETA_ZIP_FUNCTIONS(ONDILETA_ZIP_MEMBER)
#undef ONDILETA_ZIP_MEMBER
};

// The library's functions, or null where the system has none of the version the game was built
// with. Loads it once, on whichever thread asks first.
const ZipApi *zipApi();

}  // namespace sets
