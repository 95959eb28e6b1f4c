#!/usr/bin/env bash
# Builds and tests the tree on Debian 13 (trixie, Qt 6.8): a fresh root made with debootstrap,
# the working tree copied in, and ./build.sh test run there in a chroot.
#   tools/debian13-check.sh            needs root (or sudo) and debootstrap
#   DEBIAN_MIRROR=URL                  the Debian mirror (default http://deb.debian.org/debian)
#   DEBIAN13_ROOT=DIR                  where to make the root (default: a new folder under /var/tmp)
#   KEEP_ROOT=1                        leave the root in place afterwards, to look into a failure
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${DEBIAN_SECURITY_MIRROR:-${mirror%/debian}/debian-security}

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=DEBIAN_MIRROR,DEBIAN_SECURITY_MIRROR,DEBIAN13_ROOT,KEEP_ROOT "$0" "$@"
fi
command -v debootstrap >/dev/null || { echo "debootstrap is missing: apt-get install debootstrap" >&2; exit 2; }

root=${DEBIAN13_ROOT:-$(mktemp -d /var/tmp/ondileta-trixie.XXXXXX)}
mkdir -p "$root"
mounted=()
cleanup() {
  local status=$?
  # Unmount in the reverse order, whatever happened, so that removing the root cannot reach the host.
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  if [ "${KEEP_ROOT:-0}" = 1 ]; then
    echo "the Debian 13 root stays at $root"
  elif ! findmnt -rn -o TARGET | grep -q "^$root/"; then
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT
mount_in() { # type source target [options]; type "bind" binds the host's own folder
  mkdir -p "$root$3"
  if [ "$1" = bind ]; then mount --bind "$2" "$root$3"; else mount -t "$1" ${4:+-o "$4"} "$2" "$root$3"; fi
  mounted+=("$root$3")
}

echo "== debootstrap trixie into $root from $mirror"
debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
  trixie "$root" "$mirror" >"$root.debootstrap.log" 2>&1 \
  || { tail -n 30 "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror trixie main
deb $mirror trixie-updates main
deb $security trixie-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"

mount_in proc proc /proc
mount_in sysfs sysfs /sys
mount_in bind /dev /dev
mount_in devpts devpts /dev/pts gid=5,mode=620,ptmxmode=666
mount_in tmpfs tmpfs /dev/shm mode=1777
mount_in tmpfs tmpfs /tmp mode=1777

echo "== copying $tree"
mkdir -p "$root/src/ondileta"
if git -C "$tree" rev-parse --git-dir >/dev/null 2>&1; then
  # The files git knows and the new ones it does not ignore: the tree as it is now, without builds.
  git -C "$tree" ls-files -z --cached --others --exclude-standard \
    | (cd "$tree" && tar --null --files-from=- --ignore-failed-read -cf -) \
    | tar -C "$root/src/ondileta" -xf -
else
  tar -C "$tree" --exclude='./build*' -cf - . | tar -C "$root/src/ondileta" -xf -
fi

echo "== ./build.sh test on Debian 13"
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /src/ondileta && ./build.sh test'
echo "== Debian 13: ./build.sh test passed"
