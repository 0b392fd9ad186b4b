#!/usr/bin/env bash
# Installs whatever is missing on a Debian machine to build and test
# Trivalis: compilers, the MinGW-w64 cross compiler, Wine, Chromium, the
# packaging tools and their checkers, Node.js and the pinned npm packages
# (npm ci, run again only when the lock file has changed). With --bench it
# also installs the benchmark's tools (hyperfine and GNU time).
#   tests/setup.sh [--bench]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make clang-format libgtest-dev chromium g++-mingw-w64-x86-64-posix wine wine64
  dpkg-dev lintian desktop-file-utils unzip wixl msitools faketime appstream)
for arg in "$@"; do
  case $arg in
    --bench) packages+=(hyperfine time) ;;
    *)
      echo "usage: $0 [--bench]" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# Node.js may come from elsewhere than Debian; only a missing one is added.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
# npm ci only when the lock file changed since the last install: its hash is
# kept inside node_modules/, which npm ci replaces as a whole.
lock=$(sha256sum package-lock.json | cut -d" " -f1)
stamp=node_modules/.trivalis-lock.sha256
if [ "$(cat "$stamp" 2>/dev/null)" != "$lock" ]; then
  npm ci --no-audit --no-fund
  echo "$lock" >"$stamp"
fi
