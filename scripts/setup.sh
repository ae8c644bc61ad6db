#!/usr/bin/env bash
# Installs the Debian packages Keelmark needs, builds it, then starts it or checks it.
#   run       build and start Keelmark
#   test      build and run the whole test suite
#   sanitize  the same suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   bench     build optimised and run the benchmarks
#   fuzz      build the fuzz targets with clang 14 and run each for a while (FUZZ_SECONDS, 60)
#   format    check that every C++ file is formatted as .clang-format says (clang-format 14)
set -euo pipefail

mode=${1:-}
case "$mode" in
  run|test|sanitize|bench|fuzz|format) ;;
  *) echo "usage: $0 run|test|sanitize|bench|fuzz|format" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
# KEELMARK_JOBS limits the parallel jobs on a shared machine.
jobs=${KEELMARK_JOBS:-$(nproc 2>/dev/null || echo 2)}

# The program alone needs no test or benchmark library; each check brings its own.
packages=(cmake make g++ qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core libgeographiclib-dev libpugixml-dev)
case "$mode" in
  # The install test asks the desktop's own tools about the installed files; the
  # printing tests read their PDFs back and print through a CUPS server of their
  # own; the test build compiles the benchmarks too; GPSBabel and gpxpy read
  # and write the GPX files as chartplotters' and phones' software does; the
  # save tests set and read ACLs with setfacl and getfacl; the accessibility tests
  # tell the platform that a screen reader listens through its private header; a
  # file message is read in a French locale made from the system's locale sources.
  test|sanitize) packages+=(libgtest-dev libgmock-dev libbenchmark-dev qt6-base-private-dev xvfb xauth xclip
                            desktop-file-utils libxml2-utils shared-mime-info xdg-utils libglib2.0-bin
                            poppler-utils cups cups-client printer-driver-cups-pdf util-linux
                            gpsbabel python3-gpxpy acl locales libc-l10n) ;;
  bench) packages+=(libbenchmark-dev xvfb xauth) ;;
  # One major version of clang and its runtime; the tree is formatted by clang-format 14.
  # The GPX reader is checked against expat's reading of the same bytes.
  fuzz) packages+=(clang-14 libclang-rt-14-dev libexpat1-dev) ;;
  format) packages=(clang-format-14 git) ;;
esac

install_missing() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {  # build PRESET: configures and builds in the preset's folder
  (cd "$root" && cmake --preset "$1" && cmake --build --preset "$1" -j "$jobs")
}

run_tests() {  # run_tests PRESET: each test alone, then each program whole, shuffled and repeated
  (cd "$root" && ctest --preset "$1" -j "$jobs")
}

install_missing
case "$mode" in
  run)
    build release
    exec "$root/build/src/keelmark"
    ;;
  test)
    build dev
    run_tests dev
    ;;
  sanitize)
    build sanitize
    run_tests sanitize
    ;;
  fuzz)
    build fuzz
    # New finds go to a work folder beside the build; the seeds stay as they are.
    for program in "$root"/build-fuzz/fuzz/*_fuzz; do
      name=$(basename "$program")
      work="$root/build-fuzz/corpus/$name"
      seeds=()
      [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
      mkdir -p "$work"
      "$program" -max_total_time="${FUZZ_SECONDS:-60}" -max_len="${FUZZ_MAX_LEN:-256}" \
        "$work" "${seeds[@]}"
    done
    ;;
  format)
    exec bash "$root/scripts/check_format.sh"
    ;;
  bench)
    build bench
    for program in "$root"/build-bench/bench/*_bench; do
      "$program"
    done
    ;;
esac
