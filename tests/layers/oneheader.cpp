// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One header, named by the build, included alone: the layer tests compile it with a layer's own
// include folders, to see which headers that layer can reach.
#include ONDILETA_HEADER
