#!/usr/bin/env bash
# Checks that our C++ (src, tools, tests, bench) is laid out as .clang-format
# says, changing nothing: lists each file that clang-format would change and
# fails if there is one. With --fix it formats those files in place instead.
# Usage: bash scripts/check-format.sh [--fix] [file...]   (default: every C++
# file in git, tracked or new, under src tools tests bench)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || {
  echo "check-format: clang-format is not installed (Debian: clang-format; scripts/setup.sh installs it)" >&2
  exit 2
}
fix=
if [ "${1:-}" = --fix ]; then
  fix=1
  shift
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- \
    'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' |
    sort -zu)
fi
[ ${#files[@]} -gt 0 ] || {
  echo "check-format: no C++ files to check" >&2
  exit 2
}

bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue  # listed by git but deleted in the working tree
  clang-format --dry-run -Werror --style=file "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -eq 0 ]; then
  echo "check-format: ${#files[@]} files formatted"
  exit 0
fi
if [ -n "$fix" ]; then
  clang-format -i --style=file "${bad[@]}"
  printf 'formatted %s\n' "${bad[@]}"
  exit 0
fi
printf '%s\n' "${bad[@]}" >&2
echo "check-format: ${#bad[@]} of ${#files[@]} files are not formatted" \
  "(clang-format --dry-run FILE shows where; check-format.sh --fix formats them)" >&2
exit 1
