#!/usr/bin/env bash
# Builds the release twice from copies of this source tree in two different
# scratch folders, at two different times, with different umasks and time
# zones, and compares the results byte for byte: both launchers, the page and
# every artefact, SHA256SUMS included. Then checks SHA256SUMS against the
# artefacts. Takes about two full builds of both presets.
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/trivalis-repro-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct)}

# What a fresh clone holds: the tracked files as they are now, and new ones
# not yet committed, without build output.
copy() {
  mkdir -p "$1"
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf -) | tar -xf - -C "$1"
}
first=$scratch/a/trivalis
second=$scratch/second-checkout/of/trivalis
copy "$first" && copy "$second" || exit 1

started=$(date +%s)
(umask 022 && TZ=UTC "$first/packaging/release.sh" >"$scratch/a.log" 2>&1) ||
  { cat "$scratch/a.log"; echo "first release build failed"; exit 1; }
sleep 1
(umask 002 && TZ=Pacific/Auckland "$second/packaging/release.sh" >"$scratch/b.log" 2>&1) ||
  { cat "$scratch/b.log"; echo "second release build failed"; exit 1; }
echo "two release builds in $(($(date +%s) - started)) s"

status=0
compare() {
  if cmp -s "$first/$1" "$second/$1"; then
    echo "identical: $1"
  else
    echo "DIFFERENT: $1"
    status=1
  fi
}
compare build/release/default/trivalis
compare build/release/windows/trivalis.exe
# The assembled page, under the name tests/shared/build.mjs gives it.
page=$(cd "$src" && node --input-type=module -e \
  'import { BUILT_PAGE_NAME } from "./tests/shared/build.mjs"; console.log(BUILT_PAGE_NAME)') || exit 1
compare "build/release/default/page/$page"
listing() { (cd "$1/dist" && ls); }
if [ "$(listing "$first")" != "$(listing "$second")" ]; then
  echo "DIFFERENT artefact lists: $(listing "$first" | xargs) / $(listing "$second" | xargs)"
  status=1
fi
for f in $(listing "$first"); do compare "dist/$f"; done
(cd "$first/dist" && sha256sum --check --strict SHA256SUMS) || status=1
exit $status
