// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture to look the outlines over by eye: the background with the polygons on it, whole
// and enlarged round each fixed point.
#pragma once
#include "checks.h"
#include <QImage>

namespace outline {

QImage checkSheet(const QImage &background, const std::vector<Outline> &outlines);

}  // namespace outline
