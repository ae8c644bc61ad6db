#!/usr/bin/env bash
# Shows that the fuzz targets catch a writer or reader that loses data: builds
# them from a copy of the tree with one deliberate fault at a time (a dropped
# byte, a flag forced, a value changed on write) and runs the target meant to
# catch it for a short while (FAULT_SECONDS, 10) from its seeds. Each must
# stop on its fault; one that runs clean fails this check. The tree itself is
# never changed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FAULT_SECONDS:-10}
jobs=${KEELMARK_JOBS:-$(nproc 2>/dev/null || echo 2)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/tree"
tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/tree" -xf -
cmake --preset fuzz -S "$work/tree" >/dev/null

# name | file | perl substitution | targets that must stop on it
faults=(
  "a text of 65 characters saved without its last|src/persist/object_stream.cpp|s/const std::string_view chars = text \? text : \"\";/std::string_view chars = text ? text : \"\";\n    if (chars.size() == 65)\n        chars.remove_suffix(1);/|route_file_fuzz waypoint_import_fuzz"
  "every NaN written as one NaN|src/persist/object_stream.cpp|s/putLittleEndian\(floatBits\(value\), 4\)/putLittleEndian((floatBits(value) \& 0x7FFFFFFFu) > 0x7F800000u ? 0x7FC00000u : floatBits(value), 4)/|route_file_fuzz"
  "show speed read as always on|src/persist/settings_file.cpp|s/    settings\.Changed = 0;\n    return settings;/    settings.ShowSpeedYes = 1;\n    settings.Changed = 0;\n    return settings;/|settings_file_fuzz"
  "the clipboard speed changed on write|src/persist/clipboard_record.cpp|s/floatBits\(waypoint\.speed\)\)/floatBits(waypoint.speed) ^ 1u)/|clipboard_record_fuzz"
)

failed=0
for fault in "${faults[@]}"; do
  IFS='|' read -r name file substitution targets <<<"$fault"
  source="$work/tree/$file"
  cp "$source" "$work/pristine"
  perl -0pi -e "$substitution" "$source"
  if cmp -s "$source" "$work/pristine"; then
    echo "FAULT NOT APPLIED: $name ($file no longer holds the code it changes)" >&2
    failed=1
    continue
  fi
  for target in $targets; do
    cmake --build "$work/tree/build-fuzz" --target "$target" -j "$jobs" >/dev/null
    mkdir -p "$work/found/$target"
    seeds=("$root/fuzz/corpus/$target")
    if "$work/tree/build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=256 \
         -artifact_prefix="$work/found/" "$work/found/$target" "${seeds[@]}" >"$work/log" 2>&1; then
      echo "NOT CAUGHT: $target ran ${seconds}s clean with the fault: $name" >&2
      failed=1
    elif grep -q "ERROR: libFuzzer\|ERROR: AddressSanitizer\|runtime error" "$work/log"; then
      echo "caught: $target stops on the fault: $name"
    else
      echo "FAILED OTHERWISE: $target with the fault: $name" >&2
      tail -5 "$work/log" >&2
      failed=1
    fi
    rm -rf "$work/found/$target"
  done
  cp "$work/pristine" "$source"
done
exit "$failed"
