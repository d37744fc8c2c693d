#!/bin/sh
# Checks that the query model stands below the parser: the sources of the
# model's bases, tables, fields, conditions and grouping, the headers they
# build on, and the writers of those parts (all but the statement's, which
# reads the parser's lists), include neither the parser's header nor a
# dialect's (the model reaches the parser through parser/modelhost.h). Lists
# the files that break it and exits 1 when any does.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
BELOW="parser/collections parser/tabledefs parser/funcdefs parser/criterions parser/grouping
  parser/modelhost parser/sqlstyle parser/scanner parser/scriptwriter parser/scriptformat
  parser/resource parser/limits parser/words parser/parsererror parser/nodelist
  parser/writeexpr parser/writefrom parser/writeconditions"
bad=""
for base in $BELOW; do
  for f in "$base.h" "$base.cpp"; do
    [ -f "$f" ] || continue
    if grep -Eq '#include "(parser/selectparser\.h|parser/parsetree\.h|dialects/)' "$f"; then
      bad="$bad $f"
    fi
  done
done
if [ -n "$bad" ]; then
  echo "layers: these model sources include the parser:" >&2
  for f in $bad; do echo "  $f" >&2; done
  exit 1
fi
echo "layers: the model's sources include no parser header"
