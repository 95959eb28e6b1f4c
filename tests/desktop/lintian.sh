#!/usr/bin/env bash
# The .deb passes lintian with no error or warning: copyright, changelog, manual page, section.
set -euo pipefail
build=$1
command -v lintian >/dev/null || { echo "lintian is missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
# lintian's own exit status covers errors and warnings; its notes are shown but pass.
status=0
report=$(lintian --info --display-info --fail-on error,warning "$deb" 2>&1) || status=$?
grep -v "running with root privileges" <<<"$report" || true
[ "$status" -eq 0 ] || { echo "lintian found errors or warnings (status $status)"; exit 1; }
echo "lintian: no errors or warnings"
