#!/bin/sh
# Checks that every C++ source of the tree keeps the formatting of the root
# .clang-format, with clang-format 14 (the release the fuzz tool chain comes
# from, so that one version decides). Lists the files that differ and exits 1
# when any does; `scripts/check-format.sh --fix` formats them in place.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
FORMAT=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$FORMAT" >/dev/null 2>&1; then
  echo "format: $FORMAT is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
FILES=$(find platform parser dialects tools component designer apps tests benchmarks fuzz scripts \
  -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ "${1:-}" = "--fix" ]; then
  # shellcheck disable=SC2086
  "$FORMAT" -i $FILES
  exit 0
fi
bad=""
for f in $FILES; do
  "$FORMAT" --dry-run -Werror "$f" >/dev/null 2>&1 || bad="$bad $f"
done
if [ -n "$bad" ]; then
  echo "format: these files differ from .clang-format (scripts/check-format.sh --fix):" >&2
  for f in $bad; do echo "  $f" >&2; done
  exit 1
fi
echo "format: $(echo "$FILES" | wc -l) files as .clang-format writes them"
