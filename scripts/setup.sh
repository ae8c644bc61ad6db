#!/usr/bin/env bash
# Installs the Debian packages Keelmark needs, builds it, then starts it or checks it.
#   run       build and start Keelmark
#   test      build and run the whole test suite
#   sanitize  the same suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   bench     build optimised and run the benchmarks
#   fuzz      build the fuzz targets with clang and run each for a while (FUZZ_SECONDS, 60)
set -euo pipefail

mode=${1:-}
case "$mode" in
  run|test|sanitize|bench|fuzz) ;;
  *) echo "usage: $0 run|test|sanitize|bench|fuzz" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

packages=(cmake make g++ qt6-base-dev qt6-qpa-plugins libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-dejavu-core xvfb xauth xclip)
[ "$mode" = fuzz ] && packages+=(clang libclang-rt-14-dev)
# The install test asks the desktop's own tools about the installed files; the
# printing tests read their PDFs back and print through a CUPS server of their own.
case "$mode" in
  test|sanitize) packages+=(desktop-file-utils libxml2-utils shared-mime-info xdg-utils libglib2.0-bin
                            poppler-utils cups cups-client printer-driver-cups-pdf) ;;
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

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S "$root" -B "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
}

run_tests() {  # run_tests DIR
  (cd "$1" && ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 300)
}

install_missing
case "$mode" in
  run)
    build "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec "$root/build/src/keelmark"
    ;;
  test)
    build "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEELMARK_WERROR=ON
    run_tests "$root/build-test"
    ;;
  sanitize)
    build "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DKEELMARK_WERROR=ON \
      -DKEELMARK_SANITIZE=ON -DKEELMARK_BENCH=OFF
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp} \
      run_tests "$root/build-sanitize"
    ;;
  fuzz)
    build "$root/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKEELMARK_SANITIZE=ON -DKEELMARK_FUZZ=ON -DKEELMARK_GUI=OFF -DKEELMARK_BENCH=OFF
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
  bench)
    build "$root/build-bench" -DCMAKE_BUILD_TYPE=Release
    for program in "$root"/build-bench/bench/*_bench; do
      "$program"
    done
    ;;
esac
