// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page of the class: a grid of pupils by words for each set, each pupil's figures,
// each word's, and the words the class misses most; one self-contained HTML file.
#pragma once
#include "classview/classfigures.h"
#include <QByteArray>
#include <QDateTime>

namespace classview {

// `made` is when the page is made; `narrowing` is said on it as it narrowed the figures.
QByteArray classPage(const ClassFigures &figures, const Narrowing &narrowing, const QDateTime &made);

}  // namespace classview
