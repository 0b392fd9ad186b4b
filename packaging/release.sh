#!/usr/bin/env bash
# Builds every release artefact of this source tree into dist/ (or the folder
# given as the first argument): the Debian package of the Linux launcher, the
# ZIP and the Windows Installer package of the Windows launcher, and
# SHA256SUMS for all three. The builds go into
# build/release/; dates inside the packages are the last commit's, or
# SOURCE_DATE_EPOCH when that is set.
set -euo pipefail
shopt -s nullglob
src=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$src/dist}")

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if ! SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct 2>/dev/null); then
    echo "not a git checkout: set SOURCE_DATE_EPOCH to the release time" >&2
    exit 1
  fi
fi
export SOURCE_DATE_EPOCH LC_ALL=C.UTF-8
# CPack gives the Debian package's first member the permissions the umask
# leaves; a fixed umask keeps the package the same for every builder.
umask 022

cd "$src"
work=$src/build/release
# Only what this script writes is replaced: the output folder may be one
# that holds other files.
rm -rf "$work"
mkdir -p "$out"
rm -f "$out"/trivalis_*.deb "$out"/trivalis-*.zip "$out"/trivalis-*.msi "$out"/SHA256SUMS
names=()
for preset in default windows; do
  cmake --preset "$preset" -B "$work/$preset" -DBUILD_TESTING=OFF >/dev/null
  # The programs carry no date, so they are built as anyone building the
  # preset would build them, without SOURCE_DATE_EPOCH: the executables in
  # the packages are byte-identical to those of a plain build of the preset.
  env -u SOURCE_DATE_EPOCH cmake --build "$work/$preset" -j "$(nproc)"
  cpack --config "$work/$preset/CPackConfig.cmake" -B "$work/$preset/packages" >/dev/null
  artefacts=("$work/$preset"/packages/*.{deb,zip})
  [ ${#artefacts[@]} -eq 1 ] || { echo "$preset: expected one package, got ${#artefacts[@]}" >&2; exit 1; }
  cp "${artefacts[@]}" "$out/"
  names+=("$(basename "${artefacts[0]}")")
done
# The installer holds the same trivalis.exe; its dates are the release date.
cmake --build "$work/windows" --target msi >/dev/null
msi=("$work"/windows/msi/*.msi)
[ ${#msi[@]} -eq 1 ] || { echo "expected one installer package, got ${#msi[@]}" >&2; exit 1; }
cp "${msi[@]}" "$out/"
names+=("$(basename "${msi[0]}")")
cd "$out" &&
  sha256sum -- "${names[@]}" >SHA256SUMS
cat SHA256SUMS
