#!/usr/bin/env bash
# Builds the Debian source and binary packages from a copy of the tree, as the archive would, but
# with nocheck: the tests run beside this one. The packages land in OUT for the tests after it.
set -euo pipefail
src=$1 out=$2
for tool in dpkg-buildpackage dh; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool (dpkg-dev, debhelper)"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out/ondileta"
if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
  # The files git knows and the new ones it does not ignore: the tree as it is now, without builds.
  git -C "$src" ls-files -z --cached --others --exclude-standard \
    | (cd "$src" && tar --null --files-from=- --ignore-failed-read -cf -) | tar -C "$out/ondileta" -xf -
else
  tar -C "$src" --exclude='./build*' --exclude='./obj-*' --exclude='./debian/ondileta' \
    --exclude='./debian/.debhelper' -cf - . | tar -C "$out/ondileta" -xf -
fi
cd "$out/ondileta"
if ! DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc >"$out/build.log" 2>&1; then
  tail -n 80 "$out/build.log"
  echo "dpkg-buildpackage failed; the whole log is $out/build.log"
  exit 1
fi
cd "$out"
rm -rf "$out/ondileta"
ls -l -- *.dsc *.deb *.changes
