#!/usr/bin/env bash
# Checks that every C++ file in git is formatted as .clang-format says; lists
# the files that are not and exits non-zero. With --fix, formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

# The major version the tree is formatted with: another one lays some lines out otherwise.
format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$format" >/dev/null; then
  echo "$format not found (Debian: apt-get install clang-format-14)" >&2
  exit 2
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  "$format" -i --style=file "${files[@]}"
  exit 0
fi

unformatted=()
for file in "${files[@]}"; do
  "$format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}" >&2
  echo "${#unformatted[@]} of ${#files[@]} files differ from .clang-format; bash scripts/check_format.sh --fix formats them" >&2
  exit 1
fi
echo "all ${#files[@]} files formatted"
