#!/usr/bin/env bash
# The source and binary packages pass lintian, pedantic and experimental tags and notes shown: no
# error or warning. Every tag that is left is printed.
set -euo pipefail
out=$1
command -v lintian >/dev/null || { echo "lintian is missing"; exit 77; }
changes=$(ls "$out"/*.changes)
status=0
report=$(lintian --pedantic --info --display-experimental --fail-on error,warning "$changes" 2>&1) || status=$?
grep -v "running with root privileges" <<<"$report" || true
[ "$status" -eq 0 ] || { echo "lintian found errors or warnings (status $status)"; exit 1; }
echo "lintian: no errors or warnings on $(basename "$changes")"
