#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes po/ondileta.pot from the programs' code, their desktop entries and their metainfo, and brings
# every language's po/CODE.po up to it: a new text comes in untranslated, a changed one fuzzy,
# and the build's check names each until it is translated.
#   tools/update-po.sh           the template and every language
#   tools/update-po.sh --pot     the template alone
#   tools/update-po.sh --pot FILE   the template alone, written to FILE (to compare)
set -eu
pot=$(realpath -m "${2:-po/ondileta.pot}")
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The code's texts: language::tr(context, text), and TR_NOOP(context, text) in the tables.
# (The tree's files where it is a git tree; a release tarball's otherwise.)
{ git ls-files 'src/*.cpp' 'src/*.h' 2>/dev/null || find src -name '*.cpp' -o -name '*.h'; } | sort >"$work/files"
xgettext --from-code=UTF-8 --language=C++ --qt --keyword= --keyword=tr:1c,2 --keyword=TR_NOOP:1c,2 \
  --add-comments=Translators: --files-from="$work/files" -o "$work/code.pot"
xgettext --language=Desktop -o "$work/desktop.pot" data/io.github.ondileta.Ondileta.desktop \
  data/io.github.ondileta.Ondileta.Words.desktop data/io.github.ondileta.Ondileta.Class.desktop
xgettext -o "$work/metainfo.pot" data/io.github.ondileta.Ondileta.metainfo.xml \
  data/io.github.ondileta.Ondileta.Words.metainfo.xml
msgcat --use-first "$work/code.pot" "$work/desktop.pot" "$work/metainfo.pot" -o "$work/all.pot"
# The header as a translator should find it, and no date, so that the template changes only with
# its texts.
sed -e 's/^"Project-Id-Version: PACKAGE VERSION\\n"/"Project-Id-Version: ondileta\\n"/' \
    -e '/^"POT-Creation-Date:/d' -e 's/^"Content-Type: text\/plain; charset=CHARSET\\n"/"Content-Type: text\/plain; charset=UTF-8\\n"/' \
    -e 's/^# SOME DESCRIPTIVE TITLE./# The texts of Ondileta, in Spanish, for its translators./' \
    -e 's/^# Copyright (C) YEAR THE PACKAGE.S COPYRIGHT HOLDER/# Copyright (C) 2026 The Ondileta developers/' \
    -e 's/^# This file is distributed under the same license as the PACKAGE package./# This file is distributed under the same license as Ondileta, GPL-3.0-or-later./' \
    "$work/all.pot" >"$pot"
[ "${1:-}" = --pot ] && exit 0
grep -v '^#' po/LINGUAS | while read -r code; do
  [ -n "$code" ] || continue
  msgmerge --quiet --update --backup=none --previous "po/$code.po" po/ondileta.pot
done
