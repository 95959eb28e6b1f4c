#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as the archive would see it, on a clean Debian 12 or 13 root made with
# debootstrap: the release tarball made twice (byte-identical), debian/ added beside it, the build
# dependencies from debian/control alone, dpkg-buildpackage, lintian, the binary package installed
# without recommends, its autopkgtests, and a second build from the source package that differs
# in build path, date, time zone, locale, umask, user, host name, parallel jobs and directory
# order, which must give a byte-identical .deb.
#   tools/debian-package-check.sh [bookworm|trixie]          the package checks (default bookworm)
#   tools/debian-package-check.sh --build-sh-test [RELEASE]  ./build.sh test in the root instead
#                                                            (default trixie)
#   ROOT=DIR       where to make the root (default: a new folder under /var/tmp)
#   KEEP_ROOT=1    leave the root in place afterwards, to look into a failure
#   OUT=DIR        where the packages, logs and any diffoscope report go (default: ROOT.out)
#   FROM=REF       the tag or commit to package (default: the tree as it is now, uncommitted too)
#   BASE_CACHE=DIR keep the freshly debootstrapped root in DIR/RELEASE-buildd.tar and start from it
#                  on a later run instead of debootstrapping again (it is brought up to date as
#                  a new one is); delete the file for a new one
# Nothing else of the caller's environment reaches the checks: the script starts itself again
# with only those and a plain PATH, HOME, LANG and TERM, and every command in the root runs with
# an environment of its own, which the output shows.
# Needs root (or sudo), debootstrap, and FUSE with disorderfs for the directory order (without
# FUSE that one variation is left out, and said so). The Debian mirror is the one in this
# machine's own apt sources.
set -euo pipefail
tree=${ONDILETA_CHECK_TREE:-$(cd "$(dirname "$0")/.." && pwd)}
args=("$@")  # as given, for the script started again
mode=package
if [ "${1:-}" = --build-sh-test ]; then mode=build-sh; shift; fi
release=${1:-$([ "$mode" = build-sh ] && echo trixie || echo bookworm)}
case "$release" in bookworm|trixie) ;; *) echo "usage: $0 [--build-sh-test] [bookworm|trixie]" >&2; exit 2 ;; esac

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=ROOT,KEEP_ROOT,OUT,FROM,BASE_CACHE "$0" "${args[@]}"
fi
plain_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
host_env=(PATH=$plain_path HOME=/root LANG=C.UTF-8 TERM=dumb)
if [ "${ONDILETA_CHECK_ENV:-}" != clean ]; then
  # The caller's language, time zone, tool options (TAR_OPTIONS, GIT_DIR, DEB_BUILD_OPTIONS,
  # LC_ALL…) would otherwise reach debootstrap, git, tar and the root's first commands.
  kept=()
  for name in ROOT KEEP_ROOT OUT FROM BASE_CACHE; do
    if [ -n "${!name+set}" ]; then kept+=("$name=${!name}"); fi
  done
  # A copy of the script runs, which bash may read as it goes while the tree is edited or checked
  # out meanwhile; it is gone as soon as it has started.
  copy=$(mktemp /tmp/debian-package-check.XXXXXX)
  cp "$0" "$copy"
  exec env -i "${host_env[@]}" ONDILETA_CHECK_ENV=clean ONDILETA_CHECK_TREE="$tree" ONDILETA_CHECK_COPY="$copy" \
    "${kept[@]}" bash "$copy" "${args[@]}"
fi
if [ "$0" = "${ONDILETA_CHECK_COPY:-}" ]; then rm -f "$0"; fi
umask 022
# The tree is the caller's own: git, run as root here, may read it.
export GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=safe.directory GIT_CONFIG_VALUE_0="$tree"
command -v debootstrap >/dev/null || { echo "debootstrap is missing: apt-get install debootstrap" >&2; exit 2; }

# The machine's own Debian mirror and its security mirror, from one-line and deb822 sources.
apt_uris() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -nE 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+).*/\2/p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -nE 's/^URIs:[[:space:]]*//p' "$f" | tr ' ' '\n'
  done
  return 0
}
mirror=$(apt_uris | grep -E '/debian/?$' | head -n 1 || true)
security=$(apt_uris | grep -E '/debian-security/?$' | head -n 1 || true)
[ -n "$mirror" ] || { echo "no Debian mirror (…/debian) in this machine's apt sources" >&2; exit 2; }
mirror=${mirror%/}
security=${security:-${mirror%/debian}/debian-security}
security=${security%/}

root=${ROOT:-$(mktemp -d "/var/tmp/ondileta-$release.XXXXXX")}
out=${OUT:-$root.out}
mkdir -p "$root" "$out"
# mktemp makes the folder 0700; the build users must be able to enter the root.
chmod 0755 "$root"
mounted=()
cleanup() {
  local status=$?
  # Unmount in the reverse order, whatever happened, so that removing the root cannot reach the host.
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  if [ "${KEEP_ROOT:-0}" = 1 ]; then
    echo "the $release root stays at $root"
  elif ! findmnt -rn -o TARGET | grep -q "^$root/"; then
    rm -rf --one-file-system "$root"
  fi
  [ "$status" -eq 0 ] || echo "FAILED on $release (status $status); logs in $out" >&2
  exit "$status"
}
trap cleanup EXIT
mount_in() { # type source target [options]; type "bind" binds the host's own folder
  mkdir -p "$root$3"
  if [ "$1" = bind ]; then mount --bind "$2" "$root$3"; else mount -t "$1" ${4:+-o "$4"} "$2" "$root$3"; fi
  mounted+=("$root$3")
}
# What every command in the root is given, and nothing else.
root_env=(HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive PATH=$plain_path)
in_root() { # runs a shell command in the root, with a plain environment
  chroot "$root" /usr/bin/env -i "${root_env[@]}" "$@"
}
step() { echo "== [$release $(date -u +%H:%M:%S)] $*"; }
apt_install() { in_root apt-get -q -y -o DPkg::Lock::Timeout=600 install --no-install-recommends "$@" >>"$out/apt.log" 2>&1 \
  || { tail -n 30 "$out/apt.log" >&2; return 1; }; }
copy_tree() { # target folder in the root
  mkdir -p "$root$1"
  if git -C "$tree" rev-parse --git-dir >/dev/null 2>&1; then
    # The files git knows and the new ones it does not ignore: the tree as it is now, without builds.
    git -C "$tree" ls-files -z --cached --others --exclude-standard \
      | (cd "$tree" && tar --null --files-from=- --ignore-failed-read -cf -) | tar -C "$root$1" -xf -
  else
    tar -C "$tree" --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$root$1" -xf -
  fi
}
started=$(date +%s)

echo "environment: this script env -i ${host_env[*]}"
echo "             in the root  env -i ${root_env[*]}"
echo "             (the builds add their own TZ, LANG and DEB_BUILD_OPTIONS, as said below)"

# The buildd variant is a root with build-essential and nothing else to build with.
base=${BASE_CACHE:+$BASE_CACHE/$release-buildd.tar}
if [ -n "$base" ] && [ -f "$base" ]; then
  step "the $release root from $base (debootstrapped $(date -u -r "$base" '+%Y-%m-%d %H:%M') UTC) into $root"
  tar -C "$root" --numeric-owner --xattrs --xattrs-include='*' -xpf "$base"
else
  step "debootstrap $release into $root"
  debootstrap --variant=buildd --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
    "$release" "$root" "$mirror" >"$out/debootstrap.log" 2>&1 || { tail -n 30 "$out/debootstrap.log" >&2; exit 1; }
  if [ -n "$base" ]; then
    mkdir -p "$BASE_CACHE"
    tar -C "$root" --numeric-owner --xattrs --xattrs-include='*' -cpf "$base.new$$" . && mv "$base.new$$" "$base"
    echo "the debootstrapped root kept for later runs in $base"
  fi
fi
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security $release-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_in proc proc /proc
mount_in sysfs sysfs /sys
mount_in bind /dev /dev
mount_in devpts devpts /dev/pts gid=5,mode=620,ptmxmode=666
mount_in tmpfs tmpfs /dev/shm mode=1777
mount_in tmpfs tmpfs /tmp mode=1777
# Brought up to date with the release's updates and security fixes first: a package installed
# later for the checks then cannot pull in a newer C library, and with it other headers, between
# the two builds.
in_root sh -c 'apt-get -q update && apt-get -q -y -o DPkg::Lock::Timeout=600 dist-upgrade' >"$out/apt.log" 2>&1 \
  || { tail -n 30 "$out/apt.log" >&2; exit 1; }

if [ "$mode" = build-sh ]; then
  copy_tree /src/ondileta
  step "./build.sh test on $release"
  in_root bash -c 'cd /src/ondileta && ./build.sh test'
  step "$release: ./build.sh test passed in $(( $(date +%s) - started )) s"
  exit 0
fi

# Two builders, each with a user, a group and a home of their own.
in_root sh -c 'groupadd -g 2101 builders1 && useradd -m -u 2001 -g builders1 builder1 &&
               groupadd -g 2102 builders2 && useradd -m -u 2002 -g builders2 -d /home/other builder2'

# The release tarball, made here as upstream makes it, twice, by other habits the second time; and
# beside it the tarball unpacked with debian/ added, as a sponsor builds it.
step "the release tarball of ${FROM:-the tree as it is now}, twice"
source_tree=$("$tree/tools/debian-source-tree.sh" "${FROM:---worktree}" "$out/source") || exit 1
orig=$(cd "$out/source" && ls -- *.orig.tar.*)
again=$(cd / && umask 077 && TZ='<+14>-14' "$tree/tools/release-tarball.sh" "${FROM:---worktree}" "$out/source-again") || exit 1
cmp "$out/source/$orig" "$again" \
  || { echo "NOT reproducible: the release tarball $orig differs when made twice" >&2; exit 1; }
echo "reproducible: $orig is byte-identical when made twice (sha256 $(sha256sum <"$again" | cut -c1-16)…)"
rm -rf "$out/source-again"
mkdir -p "$root/build/one"
cp -a "$out/source/$orig" "$source_tree" "$root/build/one/"
package_dir=/build/one/$(basename "$source_tree")
rm -rf "$out/source"
chown -R 2001:2101 "$root/build/one"

step "build dependencies from debian/control"
in_root sh -c "cd $package_dir && apt-get -q -y -o DPkg::Lock::Timeout=600 build-dep --no-install-recommends ./" \
  >>"$out/apt.log" 2>&1 || { tail -n 30 "$out/apt.log" >&2; exit 1; }

# The first build: the tests through dh_auto_test, four jobs, UTC, C.UTF-8, umask 022.
step "dpkg-buildpackage -us -uc (with the offscreen tests)"
in_root su builder1 -s /bin/sh -c "cd $package_dir && umask 022 && TZ=UTC LANG=C.UTF-8 \
  DEB_BUILD_OPTIONS=parallel=4 dpkg-buildpackage -us -uc" >"$out/build-one.log" 2>&1 \
  || { tail -n 80 "$out/build-one.log" >&2; exit 1; }
grep -E '^[0-9]+% tests passed|tests passed, ' "$out/build-one.log" || true
# Debian's flags (dpkg-buildflags: hardening, fortify) on the release's compiler and Qt: no warning.
warnings=$(grep -E '^[^ ]+:[0-9]+(:[0-9]+)?: warning: |^/usr/bin/ld(\.[a-z]+)?: .*warning: ' "$out/build-one.log" || true)
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings" >&2
  echo "the build gave $(grep -c . <<<"$warnings") compiler or linker warnings (build-one.log)" >&2
  exit 1
fi
echo "no compiler or linker warning in the build"
find "$root/build/one" -maxdepth 1 -type f -exec cp -t "$out" {} +

step "lintian --pedantic --info -E"
apt_install lintian
in_root "$package_dir/tests/desktop/lintian.sh" /build/one >"$out/lintian.log" 2>&1 \
  || { cat "$out/lintian.log"; echo "lintian found errors or warnings" >&2; exit 1; }
grep -E '^[A-Z]: |^left: |^lintian: ' "$out/lintian.log" || true

step "the binary package installed with --no-install-recommends"
in_root sh -c 'apt-get -q -y -o DPkg::Lock::Timeout=600 install --no-install-recommends /build/one/ondileta_*.deb' \
  >>"$out/apt.log" 2>&1 || { tail -n 30 "$out/apt.log" >&2; exit 1; }
in_root dpkg -L ondileta | grep -E '^/usr/games/|/man6/'
# The game opens libzip only when it reads a word set, where dpkg-shlibdeps cannot see it: the
# package must depend on it all the same (the build's root has it already, as libzip-dev's).
in_root sh -c 'dpkg-deb -f /build/one/ondileta_*.deb Depends | grep -E "(^|, )libzip[0-9]+ "' \
  || { echo "the package does not depend on libzip, which the game opens to read word sets" >&2; exit 1; }

step "autopkgtest (null runner) on the installed package, tests from the source package"
apt_install autopkgtest
in_root sh -c 'cd /build && dpkg-source -x one/ondileta_*.dsc tests-src >/dev/null &&
  autopkgtest --no-built-binaries --output-dir /build/autopkgtest-out tests-src/ -- null' \
  >"$out/autopkgtest.log" 2>&1 || status=$?
sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$out/autopkgtest.log"
[ "${status:-0}" -eq 0 ] || { tail -n 60 "$out/autopkgtest.log" >&2; echo "autopkgtest failed" >&2; exit 1; }

# The second build: another path, months later, another time zone, locale, umask, user and host
# name, one job, and every directory listed in a shuffled order.
step "a second build with the variations"
apt_install faketime locales
echo "es_ES.UTF-8 UTF-8" >"$root/etc/locale.gen"
in_root locale-gen >/dev/null
# From the source package of the first build, as anyone who rebuilds it would.
source_dir=/build/second-path/deeper/ondileta-src
mkdir -p "$root/build/second-path/deeper"
cp "$root"/build/one/ondileta_*.dsc "$root"/build/one/ondileta_*.tar.* "$root/build/second-path/"
chown -R 2002:2102 "$root/build/second-path"
in_root su builder2 -s /bin/sh -c "cd /build/second-path && dpkg-source -x ondileta_*.dsc $source_dir" >"$out/source-two.log" 2>&1
order="directory order shuffled by disorderfs"
if [ -e /dev/fuse ] && command -v disorderfs >/dev/null \
   && mkdir -p "$root/build/second-path/deeper/ondileta" \
   && disorderfs --shuffle-dirents=yes --multi-user=yes "$root$source_dir" "$root/build/second-path/deeper/ondileta" >/dev/null; then
  mounted+=("$root/build/second-path/deeper/ondileta")
  build_dir=/build/second-path/deeper/ondileta
else
  order="directory order NOT varied: no FUSE or disorderfs here"
  build_dir=$source_dir
fi
echo "variations: build path $build_dir, date +150 days, TZ=<+14>-14, LANG=es_ES.UTF-8, umask 002,"
echo "  user builder2:builders2, host name, parallel=1 (with nocheck) on one processor, $order;"
echo "  env -i HOME=/home/other TERM=dumb PATH=$plain_path and those"
# One processor as well as one job, so that no tool's output can follow the number of threads.
one_cpu=()
if command -v taskset >/dev/null; then
  cpus=()
  for range in $(taskset -pc $$ | sed 's/.*: //' | tr , ' '); do
    if [[ $range == *-* ]]; then mapfile -t -O "${#cpus[@]}" cpus < <(seq "${range%-*}" "${range#*-}"); else cpus+=("$range"); fi
  done
  one_cpu=(taskset -c "${cpus[$(( $$ % ${#cpus[@]} ))]}")
fi
"${one_cpu[@]}" unshare --uts sh -c "hostname reproducible-other && chroot '$root' /usr/bin/env -i HOME=/home/other TERM=dumb \
  PATH=$plain_path \
  su builder2 -s /bin/sh -c 'cd $build_dir && umask 002 && TZ=\"<+14>-14\" LANG=es_ES.UTF-8 LANGUAGE=es \
    LC_ALL=es_ES.UTF-8 DEB_BUILD_OPTIONS=\"nocheck parallel=1\" faketime -f +150d dpkg-buildpackage -us -uc -b'" \
  >"$out/build-two.log" 2>&1 || { tail -n 80 "$out/build-two.log" >&2; exit 1; }
mkdir -p "$out/second"
different=()
for deb in $(cd "$root/build/one" && ls -- *.deb); do
  cp "$root/build/second-path/deeper/$deb" "$out/second/"
  if cmp -s "$out/$deb" "$out/second/$deb"; then
    echo "reproducible: $deb is byte-identical in both builds (sha256 $(sha256sum <"$out/$deb" | cut -c1-16)…)"
  else
    echo "NOT reproducible: $deb differs between the builds" >&2
    different+=("$deb")
  fi
done
if [ ${#different[@]} -gt 0 ]; then
  command -v diffoscope >/dev/null || apt_install diffoscope-minimal
  for deb in "${different[@]}"; do
    report="$out/diffoscope-${deb%.deb}.txt"
    if command -v diffoscope >/dev/null; then
      diffoscope --text "$report" "$out/$deb" "$out/second/$deb" || true
    else
      cp "$out/second/$deb" "$root/build/second.deb"
      in_root diffoscope --text /build/diffoscope.txt "/build/one/$deb" /build/second.deb || true
      cp "$root/build/diffoscope.txt" "$report"
    fi
    head -n 200 "$report" >&2
    echo "the whole diffoscope report: $report" >&2
  done
  exit 1
fi
step "$release: every check passed in $(( $(date +%s) - started )) s"
