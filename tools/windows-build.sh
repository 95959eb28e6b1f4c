#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Ondileta for 64-bit Windows on a Debian 12 machine, from Debian's own packages and sources.
#   tools/windows-build.sh
#   ONDILETA_WINDOWS_CACHE=DIR   where the libraries built for Windows are kept and reused
#                                (default ~/.cache/ondileta-windows)
#   ONDILETA_WINDOWS_BUILD=DIR   the build trees and the program's folder (default build-windows)
# It builds Qt, giflib, zlib, libzip and libsndfile (with its codecs) for Windows, the game and the
# word maker into one folder that runs where it is put (DIR/stage), and from that folder the
# portable zip and the installer, whose paths it prints last.
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
cache=${ONDILETA_WINDOWS_CACHE:-$HOME/.cache/ondileta-windows}
build=${ONDILETA_WINDOWS_BUILD:-$tree/build-windows}
jobs=$(nproc)

# The cross compilers, the source packages' tools, and what Qt's build needs of the build machine:
# its own Qt of the same version, whose moc, rcc and uic the cross build runs; and what the game's
# own tools need, which run on the build machine: Qt Svg, libimagequant, giflib, festival's voice,
# the labels' face and the languages' tools, and Qt Multimedia, which configuring the word maker on
# the build machine asks for; and NSIS and Python for the installer and the zip. The
# versions of zlib, libzip, libsndfile and its codecs built for Windows are those of the machine's,
# whose licences go along.
packages=(g++-mingw-w64-x86-64-posix dpkg-dev cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
          build-essential qt6-svg-dev libgl-dev libgif-dev libimagequant-dev libxcb1-dev libpulse-dev
          zlib1g-dev libzip-dev libsndfile1-dev libogg-dev libvorbis-dev libflac-dev libopus-dev libmpg123-dev
          libmp3lame-dev qt6-multimedia-dev
          fonts-comic-neue festival festvox-us-slt-hts gettext qt6-l10n-tools nsis python3)

source "$tree/tools/install-missing.sh"
install_missing "${packages[@]}"
mkdir -p "$cache"

# The machine's own Debian archives as deb-src lines, from one-line and deb822 sources, each with
# the key it is signed with.
debian_source_lines() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush(  u, s, nu, ns, i, j, opt) {
        if (types ~ /(^| )deb( |$)/ && enabled != "no") {
          nu = split(uris, u, " "); ns = split(suites, s, " ")
          opt = signed != "" ? "[signed-by=" signed "] " : ""
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print "deb-src " opt u[i] " " s[j] " " comps
        }
        types = uris = suites = comps = signed = enabled = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^[[:space:]]+/, "") }
      key == "types" { types = $0 } key == "uris" { uris = $0 } key == "suites" { suites = $0 }
      key == "components" { comps = $0 } key == "signed-by" { signed = $0 } key == "enabled" { enabled = tolower($0) }
      END { flush() }' "$f"
  done
  return 0
}

# apt-get with a configuration of its own: the source lines above, and its own lists and
# downloads, so that /etc and the machine's package lists stay as they are.
apt_dir=$cache/apt
# Its folders are the caller's own, which apt's download user may not enter: run as root, apt
# downloads as root rather than warn of it.
apt_sandbox=()
[ "$(id -u)" -eq 0 ] && apt_sandbox=(-o APT::Sandbox::User=root)
private_apt() {
  apt-get -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" "${apt_sandbox[@]}" "$@"
}
fetch_source() { # PACKAGE VERSION FOLDER: the source package unpacked, its patches applied, in FOLDER
  local package=$1 version=$2 into=$3
  # The lists are fetched afresh each time a source is needed, as that is when the machine's own
  # packages may have moved on; only Debian's archives, as other vendors' carry no source packages.
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  debian_source_lines | grep -E '[[:space:]][^[:space:]]+/debian(-security)?/?[[:space:]]' >"$apt_dir/sources.list" || true
  [ -s "$apt_dir/sources.list" ] || { echo "no Debian archive in this machine's apt sources" >&2; return 1; }
  private_apt -qq update
  rm -rf "$into" && mkdir -p "$into"
  (cd "$into" && private_apt -qq source --only-source "$package=$version" >/dev/null 2>"$into.log") \
    || unpack_without_signature "$package" "$version" "$into" || { cat "$into.log" >&2; rm -f "$into.log"; return 1; }
  rm -f "$into.log"
}
# Some archives leave out an upstream tarball's detached signature (.asc) that the .dsc lists, and
# apt-get source then unpacks nothing. apt has checked the .dsc and every file it did fetch against
# the signed index; the rest is done here as dpkg-source would: each file checked against the
# .dsc's SHA-256 sums, the tarballs unpacked, Debian's patches applied in order.
unpack_without_signature() { # PACKAGE VERSION FOLDER
  local package=$1 version=$2 into=$3 dsc name sum missing=0
  dsc=$into/${package}_${version#*:}.dsc
  [ -f "$dsc" ] || return 1
  while read -r sum _ name; do
    [ -n "$name" ] || continue
    if [ ! -f "$into/$name" ]; then
      [[ $name == *.asc ]] || { echo "$name is missing from $package's source" >&2; return 1; }
      missing=1
      continue
    fi
    echo "$sum  $into/$name" | sha256sum --quiet -c - || return 1
  done < <(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc")
  [ "$missing" -eq 1 ] || return 1
  local upstream=${version#*:}
  upstream=${upstream%-*}
  local src=$into/$package-${upstream%+dfsg*}
  mkdir -p "$src"
  tar -xf "$(ls "$into"/"${package}_${upstream}".orig.tar.* | grep -v '\.asc$' | head -n 1)" -C "$src" --strip-components=1
  tar -xf "$(ls "$into"/"${package}_${version#*:}".debian.tar.* | head -n 1)" -C "$src"
  local patch
  if [ -f "$src/debian/patches/series" ]; then
    while read -r patch _; do
      [ -n "$patch" ] && [[ $patch != \#* ]] || continue
      patch -d "$src" -p1 -s <"$src/debian/patches/$patch" || return 1
    done <"$src/debian/patches/series"
  fi
}

# Stage 1: Qt for Windows, the same version as the build machine's Qt (whose tools it runs), built
# from the same Debian source. Only what the game loads: Core, Gui, Widgets and the Windows platform
# plugin (Qt Svg only draws the pictures, on the build machine: the Windows reader of a word set
# takes an SVG's size from its XML, src/sets/svgsize_windows.cpp). Debian's repack leaves out
# wintab.h and the bundled SQLite, so the tablet events and Qt Sql go too.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
            -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_testlib=OFF
            -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF)
# The key names the configuration: the options and the compiler's version. The toolchain file is
# left out of it, as it grows with what the game needs; a change to it that Qt must see needs a
# change of the options here.
compiler_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
qt_key=$(printf '%s\n' "${qt_options[@]}" "$compiler_version" | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-${qt_version}-${qt_key}

# A library built once into its prefix by the function named, or reused from there: NAME VERSION
# PREFIX FILE (in the prefix, there once the build is whole) FUNCTION.
built_once() {
  local start=$SECONDS
  if [ -f "$3/$4" ]; then
    echo "$1 $2 for Windows: reused from $3"
  else
    "$5" || { echo "$1 $2 for Windows: failed" >&2; exit 1; }
    echo "$1 $2 for Windows: built in $(( SECONDS - start )) s, in $3"
  fi
}

build_qt() {
  local work=$cache/work/qt-${qt_version}-${qt_key}
  echo "Qt $qt_version for Windows: fetching Debian's source"
  # The tools the cross build runs are the machine's own Qt, so the source is of its version exactly.
  fetch_source qt6-base "$qt_version" "$work/src" || {
    echo "no qt6-base $qt_version source in Debian's archive: bring the machine's Qt up to date (apt-get upgrade)" >&2
    return 1
  }
  local src
  src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
  [ -n "$src" ] || { echo "the qt6-base source was not unpacked" >&2; return 1; }
  echo "Qt $qt_version for Windows: configuring"
  rm -rf "$work/build" "$qt_prefix.partial"
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/toolchain-mingw64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix.partial" "${qt_options[@]}" >"$work/configure.log" 2>&1 \
    || { tail -n 30 "$work/configure.log" >&2; return 1; }
  echo "Qt $qt_version for Windows: building with $jobs jobs"
  cmake --build "$work/build" -j"$jobs" >"$work/build.log" 2>&1 || { tail -n 30 "$work/build.log" >&2; return 1; }
  cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; return 1; }
  # The prefix appears whole or not at all: a build cut short is started again next time.
  mv "$qt_prefix.partial" "$qt_prefix"
  rm -rf "$work"
}

built_once Qt "$qt_version" "$qt_prefix" lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake build_qt

# Stage 2: giflib for Windows, the same version as the build machine's, from Debian's source: the
# library alone, static, so that the program carries it inside.
gif_version=$(dpkg-query -W -f='${source:Version}' libgif-dev)
gif_cflags=(-std=gnu99 -O2 -Wall -Wno-format-truncation)
gif_key=$(printf '%s\n' "${gif_cflags[@]}" "$compiler_version" | sha256sum | cut -c1-12)
gif_prefix=$cache/giflib-${gif_version}-${gif_key}

build_giflib() {
  local work=$cache/work/giflib-${gif_version}-${gif_key}
  echo "giflib $gif_version for Windows: fetching Debian's source"
  fetch_source giflib "$gif_version" "$work/src" || {
    echo "no giflib $gif_version source in Debian's archive: bring the machine's giflib up to date (apt-get upgrade)" >&2
    return 1
  }
  local src
  src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'giflib-*' | head -n 1)
  [ -n "$src" ] || { echo "the giflib source was not unpacked" >&2; return 1; }
  echo "giflib $gif_version for Windows: building"
  rm -rf "$gif_prefix.partial"
  # Its Makefile's own rule for the static library, with the cross compiler; the archive is
  # written without dates or owners (D), so that it is the same each time.
  make -C "$src" -j"$jobs" libgif.a CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar ARFLAGS=rcsD \
       CFLAGS="${gif_cflags[*]}" >"$work/build.log" 2>&1 || { tail -n 30 "$work/build.log" >&2; return 1; }
  mkdir -p "$gif_prefix.partial/include" "$gif_prefix.partial/lib"
  cp "$src/gif_lib.h" "$gif_prefix.partial/include/"
  cp "$src/libgif.a" "$gif_prefix.partial/lib/"
  mv "$gif_prefix.partial" "$gif_prefix"
  rm -rf "$work"
}

built_once giflib "$gif_version" "$gif_prefix" lib/libgif.a build_giflib

# Stage 3: zlib and libzip for Windows, which the word sets' reader opens their zips with, the
# versions of the build machine's, from Debian's sources: static, like giflib. zlib is built too,
# for libzip needs one: Qt carries its own inside Qt6Core.dll, but as a private module of renamed
# symbols that Qt may change or leave out from one build to the next.
zlib_version=$(dpkg-query -W -f='${source:Version}' zlib1g-dev)
zlib_cflags=(-O2 -Wall)
zlib_key=$(printf '%s\n' "${zlib_cflags[@]}" "$compiler_version" | sha256sum | cut -c1-12)
zlib_prefix=$cache/zlib-${zlib_version#*:}-${zlib_key}

build_zlib() {
  local work=$cache/work/zlib-${zlib_version#*:}-${zlib_key}
  echo "zlib $zlib_version for Windows: fetching Debian's source"
  fetch_source zlib "$zlib_version" "$work/src" || {
    echo "no zlib $zlib_version source in Debian's archive: bring the machine's zlib up to date (apt-get upgrade)" >&2
    return 1
  }
  local src
  src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'zlib-*' | head -n 1)
  [ -n "$src" ] || { echo "the zlib source was not unpacked" >&2; return 1; }
  echo "zlib $zlib_version for Windows: building"
  rm -rf "$zlib_prefix.partial"
  # Its own configure and Makefile, told the target (Debian's source leaves out the Makefiles for
  # Windows): the static library alone, the archive without dates (D).
  (cd "$src" && CHOST=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar \
     CFLAGS="${zlib_cflags[*]}" ./configure --static) >"$work/configure.log" 2>&1 \
    || { tail -n 30 "$work/configure.log" >&2; return 1; }
  make -C "$src" -j"$jobs" libz.a ARFLAGS=rcsD >"$work/build.log" 2>&1 || { tail -n 30 "$work/build.log" >&2; return 1; }
  mkdir -p "$zlib_prefix.partial/include" "$zlib_prefix.partial/lib"
  cp "$src/zlib.h" "$src/zconf.h" "$zlib_prefix.partial/include/"
  cp "$src/libz.a" "$zlib_prefix.partial/lib/"
  mv "$zlib_prefix.partial" "$zlib_prefix"
  rm -rf "$work"
}

built_once zlib "$zlib_version" "$zlib_prefix" lib/libz.a build_zlib

# libzip with deflate alone, which is what a set's entries may be (docs/word-sets.md): no bzip2,
# no xz, no encryption, none of its tools. The game finds it through its CMake package, which
# names zlib's target: zlib is handed to the game as giflib is.
zip_version=$(dpkg-query -W -f='${source:Version}' libzip-dev)
zip_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF
             -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF
             -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF
             -DBUILD_DOC=OFF)
zip_key=$(printf '%s\n' "${zip_options[@]}" "$compiler_version" "$zlib_key" | sha256sum | cut -c1-12)
zip_prefix=$cache/libzip-${zip_version}-${zip_key}

build_libzip() {
  local work=$cache/work/libzip-${zip_version}-${zip_key}
  echo "libzip $zip_version for Windows: fetching Debian's source"
  fetch_source libzip "$zip_version" "$work/src" || {
    echo "no libzip $zip_version source in Debian's archive: bring the machine's libzip up to date (apt-get upgrade)" >&2
    return 1
  }
  local src
  src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'libzip-*' | head -n 1)
  [ -n "$src" ] || { echo "the libzip source was not unpacked" >&2; return 1; }
  echo "libzip $zip_version for Windows: building"
  rm -rf "$work/build" "$zip_prefix.partial"
  # Configured for its own prefix, which its pkg-config file names, and installed beside it first.
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/toolchain-mingw64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$zip_prefix" -DZLIB_INCLUDE_DIR="$zlib_prefix/include" \
        -DZLIB_LIBRARY="$zlib_prefix/lib/libz.a" "${zip_options[@]}" >"$work/configure.log" 2>&1 \
    || { tail -n 30 "$work/configure.log" >&2; return 1; }
  cmake --build "$work/build" -j"$jobs" >"$work/build.log" 2>&1 || { tail -n 30 "$work/build.log" >&2; return 1; }
  cmake --install "$work/build" --prefix "$zip_prefix.partial" >"$work/install.log" 2>&1 \
    || { tail -n 30 "$work/install.log" >&2; return 1; }
  mv "$zip_prefix.partial" "$zip_prefix"
  rm -rf "$work"
}

built_once libzip "$zip_version" "$zip_prefix" lib/libzip.a build_libzip

# Stage 4: libsndfile for Windows, which the word maker reads the teachers' sounds with, and the
# codecs it reads Ogg Vorbis, Opus, FLAC and MP3 through (libogg, libvorbis, FLAC, Opus, mpg123,
# and LAME, without which libsndfile's build leaves MP3 out though it only decodes here): all
# static, of the build machine's versions, from Debian's sources, in one prefix, as libsndfile's
# own build finds them in it. Their build takes under a minute. The checks of the C library's
# buffers that FLAC and Opus ask for would need MinGW's libssp beside the program: left out, as
# Qt and the game build without them. libsndfile is told that FLAC is a static library, which
# FLAC's own CMake package says and libsndfile's search for it does not.
# In the order they are built: libsndfile last.
sndfile_packages=(libogg:libogg-dev libvorbis:libvorbis-dev flac:libflac-dev opus:libopus-dev mpg123:libmpg123-dev
                  lame:libmp3lame-dev libsndfile:libsndfile1-dev)
sndfile_versions=()
for entry in "${sndfile_packages[@]}"; do
  sndfile_versions+=("${entry%%:*}=$(dpkg-query -W -f='${source:Version}' "${entry#*:}")")
done
sndfile_version=${sndfile_versions[-1]#*=}
sndfile_cmake=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/toolchain-mingw64.cmake" -DCMAKE_BUILD_TYPE=Release
               -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF)
sndfile_options=(ogg: -DINSTALL_DOCS=OFF
                 vorbis:
                 flac: -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF -DBUILD_CXXLIBS=OFF
                       -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_FORTIFY_SOURCE=OFF -DWITH_STACK_PROTECTOR=OFF
                 opus: --disable-shared --enable-static --disable-doc --disable-extra-programs
                       --disable-stack-protector CPPFLAGS=-D_FORTIFY_SOURCE=0
                 mpg123: -DBUILD_LIBOUT123=OFF -DBUILD_PROGRAMS=OFF
                 lame: --disable-shared --enable-static --disable-frontend --disable-decoder --disable-gtktest
                 sndfile: -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DENABLE_CPACK=OFF -DBUILD_REGTEST=OFF
                          -DINSTALL_MANPAGES=OFF -DENABLE_PACKAGE_CONFIG=ON -DENABLE_EXTERNAL_LIBS=ON
                          -DENABLE_MPEG=ON -DCMAKE_C_FLAGS=-DFLAC__NO_DLL)
sndfile_key=$(printf '%s\n' "${sndfile_versions[@]}" "${sndfile_cmake[@]:1}" "${sndfile_options[@]}" "$compiler_version" \
              | sed "s,$tree,,g" | sha256sum | cut -c1-12)
sndfile_prefix=$cache/libsndfile-${sndfile_version}-${sndfile_key}

codec_options() { # NAME: its options from sndfile_options
  local on=0 o
  for o in "${sndfile_options[@]}"; do
    if [[ $o == *: ]]; then [ "$o" = "$1:" ] && on=1 || on=0; continue; fi
    [ $on -eq 1 ] && printf '%s\n' "$o"
  done
  return 0
}

build_sndfile() {
  local work=$cache/work/libsndfile-${sndfile_version}-${sndfile_key} entry package version src name
  local -a options
  rm -rf "$work" "$sndfile_prefix.partial"
  mkdir -p "$work"
  # Each is built into the prefix with its name's .partial until all are built, the later ones
  # finding the earlier ones there (libvorbis installs its headers to the configured prefix
  # whatever the install is told); the prefix then is named in their files as it is kept.
  export ONDILETA_WINDOWS_PREFIXES=$sndfile_prefix.partial
  for entry in "${sndfile_versions[@]}"; do
    package=${entry%%=*} version=${entry#*=}
    name=${package#lib}
    echo "$package $version for Windows: fetching Debian's source"
    fetch_source "$package" "$version" "$work/$package" || {
      echo "no $package $version source in Debian's archive: bring the machine's $package up to date (apt-get upgrade)" >&2
      return 1
    }
    src=$(find "$work/$package" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$src" ] || { echo "the $package source was not unpacked" >&2; return 1; }
    mapfile -t options < <(codec_options "$name")
    # mpg123 keeps its CMake build apart; Opus's release tarball lacks a file its CMake build
    # includes, and LAME has none: those two are built with their configure scripts.
    [ "$package" = mpg123 ] && src=$src/ports/cmake
    echo "$package $version for Windows: building"
    if [ -f "$src/CMakeLists.txt" ] && [ "$package" != opus ]; then
      cmake -S "$src" -B "$work/build-$package" "${sndfile_cmake[@]}" -DCMAKE_INSTALL_PREFIX="$sndfile_prefix.partial" \
            "${options[@]}" >"$work/$package-configure.log" 2>&1 \
        || { tail -n 30 "$work/$package-configure.log" >&2; return 1; }
      cmake --build "$work/build-$package" -j"$jobs" >"$work/$package-build.log" 2>&1 \
        || { tail -n 30 "$work/$package-build.log" >&2; return 1; }
      cmake --install "$work/build-$package" >"$work/$package-install.log" 2>&1 \
        || { tail -n 30 "$work/$package-install.log" >&2; return 1; }
    else
      (cd "$src" && ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix --prefix="$sndfile_prefix.partial" \
         "${options[@]}") >"$work/$package-configure.log" 2>&1 || { tail -n 30 "$work/$package-configure.log" >&2; return 1; }
      make -C "$src" -j"$jobs" ARFLAGS=crD AR_FLAGS=crD >"$work/$package-build.log" 2>&1 \
        || { tail -n 30 "$work/$package-build.log" >&2; return 1; }
      make -C "$src" install >"$work/$package-install.log" 2>&1 \
        || { tail -n 30 "$work/$package-install.log" >&2; return 1; }
    fi
  done
  unset ONDILETA_WINDOWS_PREFIXES
  # libtool's archives name the folder they were built in; nothing here reads them.
  rm -f "$sndfile_prefix.partial"/lib/*.la
  grep -rlIF "$sndfile_prefix.partial" "$sndfile_prefix.partial" | while IFS= read -r file; do
    sed -i "s,$sndfile_prefix\.partial,$sndfile_prefix,g" "$file"
  done
  grep -q 'SndFile_WITH_MPEG 1' "$sndfile_prefix.partial/lib/cmake/SndFile/SndFileConfig.cmake" \
    || { echo "libsndfile was built without MP3" >&2; return 1; }
  mv "$sndfile_prefix.partial" "$sndfile_prefix"
  rm -rf "$work"
}

built_once libsndfile "$sndfile_version" "$sndfile_prefix" lib/libsndfile.a build_sndfile

# Stage 5: the game and the word maker. The game's own tools (the pictures, the sounds' words and
# shaping) run here, so they are built first for this machine; the game is then built for
# Windows, running them, and installed into one folder: the programs, their libraries and
# plugins, the word maker's pictures, and the licences.
start=$SECONDS
host_build=$build/host
game_build=$build/game
stage=$build/stage
# The dates the build writes into what it makes are the last change's, as in the release tarball.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$tree" log -1 --format=%ct 2>/dev/null || date +%s)
  export SOURCE_DATE_EPOCH
fi
mkdir -p "$build"
# What an earlier build embedded carries that build's date (the resources' times): a build of
# another date starts afresh, so that the program is the same to the byte as one from a clean tree.
if [ "$(cat "$game_build/source-date-epoch" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
  rm -rf "$game_build"
fi
echo "The game's tools for this machine: building in $host_build"
cmake -S "$tree" -B "$host_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DONDILETA_BENCHMARKS=OFF \
      >"$build/host-configure.log" 2>&1 || { tail -n 30 "$build/host-configure.log" >&2; exit 1; }
cmake --build "$host_build" -j"$jobs" --target assetgen voice_words soundgen setpack >"$build/host-build.log" 2>&1 \
  || { tail -n 30 "$build/host-build.log" >&2; exit 1; }
echo "The game for Windows: building in $game_build"
cmake -S "$tree" -B "$game_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/toolchain-mingw64.cmake" \
      -DONDILETA_WINDOWS_QT="$qt_prefix" -DONDILETA_HOST_TOOLS="$host_build/tools" -DCMAKE_BUILD_TYPE=Release \
      -DGIF_INCLUDE_DIR="$gif_prefix/include" -DGIF_LIBRARY="$gif_prefix/lib/libgif.a" \
      -DZLIB_INCLUDE_DIR="$zlib_prefix/include" -DZLIB_LIBRARY="$zlib_prefix/lib/libz.a" \
      -Dlibzip_DIR="$zip_prefix/lib/cmake/libzip" -DONDILETA_WINDOWS_PREFIXES="$sndfile_prefix" \
      >"$build/game-configure.log" 2>&1 || { tail -n 30 "$build/game-configure.log" >&2; exit 1; }
cmake --build "$game_build" -j"$jobs" >"$build/game-build.log" 2>&1 || { tail -n 30 "$build/game-build.log" >&2; exit 1; }
echo "$SOURCE_DATE_EPOCH" >"$game_build/source-date-epoch"
rm -rf "$stage"
cmake --install "$game_build" --prefix "$stage" --strip >"$build/game-install.log" 2>&1 \
  || { tail -n 30 "$build/game-install.log" >&2; exit 1; }
echo "The game for Windows: built in $(( SECONDS - start )) s, in $stage"

# Stages 6 and 7: the portable zip and the NSIS installer of that folder, the same bytes each time
# (tools/windows-package.sh); their paths are the last two lines, the installer's first.
"$tree/tools/windows-package.sh" "$stage" "$build" "$game_build/windows/ondileta.ico"
