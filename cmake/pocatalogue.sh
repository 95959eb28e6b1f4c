#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes one language's catalogue for the program, PO to Qt's QM: checked by msgfmt, with its
# unfinished texts left out (the Spanish shows for them), and its play word refused unless it is
# five letters, for the cloth has five labels.
#   cmake/pocatalogue.sh LANG.po OUT.qm LCONVERT
set -eu
po=$1 qm=$2 lconvert=$3
work=$qm.work.po
msgfmt --check -o /dev/null "$po"
word=$(msggrep --msgctxt --regexp='^play word$' "$po" |
  msgexec sh -c '[ -z "$MSGEXEC_MSGID" ] || cat')
# The program's texts all have a context; the desktop's have none and are merged elsewhere.
msggrep --msgctxt --regexp='.' "$po" | msgattrib --no-fuzzy --translated --no-obsolete -o "$work"
[ -s "$work" ] || printf 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n' >"$work"
if [ -n "$word" ] && ! printf '%s\n' "$word" | LC_ALL=C.UTF-8 grep -qx '[[:alpha:]]\{5\}'; then
  echo "$po: the play word \"$word\" is not five letters; the cloth keeps JUGAR" >&2
  msggrep --invert-match --msgctxt --regexp='^play word$' "$work" -o "$work.kept"
  mv "$work.kept" "$work"
fi
"$lconvert" -i "$work" -o "$qm"
rm -f "$work"
