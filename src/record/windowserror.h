// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A Windows error code in the system's own words, for the record's messages.
#pragma once
#include <QString>

namespace record {

QString windowsErrorText(unsigned long error);

}  // namespace record
