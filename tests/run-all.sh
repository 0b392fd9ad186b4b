#!/usr/bin/env bash
# Installs whatever is missing (tests/setup.sh), builds the native and the
# Windows launcher, and runs every test suite, each reported by name: C++
# unit tests, the catalogue check, Linux integration, the study page in
# Chromium, the Windows executable under Wine, the release packages and
# hardening, and two release builds compared byte for byte.
#
# Named suites run alone, each after building what it needs; see --help.
set -uo pipefail
cd "$(dirname "$0")/.."

# Suites in the order of a full run, with what each needs built: native
# (the default preset), page (the default preset's page alone), windows, or
# nothing.
SUITES=(format build unit catalogue linux browser windows release reproducible)
declare -A NEEDS=(
  [format]="" [build]="native windows" [unit]="native" [catalogue]="" [linux]="native"
  [browser]="page" [windows]="windows" [release]="native windows" [reproducible]=""
)

usage() {
  cat <<'EOF'
usage: tests/run-all.sh [--no-setup] [suite...]

Without a suite: installs what is missing, builds both presets and runs every
suite (what CI runs). With suites: runs just those, in the order below, after
building what they need.

  format        clang-format and prettier, checking only
  build         the native (default) and the Windows build
  unit          C++ unit tests (CTest); builds the native preset
  catalogue     the catalogue check (node, no build needed)
  linux         the built launcher in scratch folders; builds the native preset
  browser       the page in Chromium; builds the page alone
  windows       trivalis.exe under Wine; builds the Windows preset
  release       hardening and packages; builds both presets
  reproducible  two release builds from copies of the tree, compared

  --no-setup    skip tests/setup.sh (nothing is installed)
  -h, --help    this text
EOF
}

setup=1
chosen=()
for arg in "$@"; do
  case $arg in
    -h | --help)
      usage
      exit 0
      ;;
    --no-setup) setup=0 ;;
    *)
      if [[ -v NEEDS[$arg] ]]; then
        chosen+=("$arg")
      else
        echo "unknown suite: $arg" >&2
        usage >&2
        exit 2
      fi
      ;;
  esac
done

if ((setup)); then
  ./tests/setup.sh || exit 1
fi

failed=()
step() {
  local name=$1
  shift
  echo "== $name"
  "$@" || failed+=("$name")
}
build() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$(nproc)"
}
build_page() {
  cmake --preset default >/dev/null && cmake --build --preset default --target page
}

format_check() {
  clang-format --dry-run -Werror launcher/*.cpp launcher/*.hpp tests/unit/*.cpp tests/windows/*.cpp &&
    npx prettier --check --log-level warn .
}

run_suite() {
  case $1 in
    format) step "format" format_check ;;
    build) ;; # the builds run before the suites
    unit) step "C++ unit tests" ctest --preset default --no-tests=error ;;
    catalogue) step "catalogue" node --test tests/catalogue/*.test.mjs ;;
    linux) step "Linux" node --test tests/linux/*.test.mjs ;;
    browser) step "browser" node --test tests/browser/*.test.mjs ;;
    windows) step "Windows" node --test tests/windows/*.test.mjs ;;
    release) step "release checks" node --test tests/release/*.test.mjs ;;
    reproducible) step "reproducible release" tests/release/reproducible.sh ;;
  esac
}

if ((${#chosen[@]} == 0)); then
  # Everything, in the order and under the names CI has always shown.
  run_suite format
  step "native build" build default
  for s in unit catalogue linux browser; do run_suite "$s"; done
  step "Windows build" build windows
  for s in windows release reproducible; do run_suite "$s"; done
else
  # The builds the chosen suites need, each once (a native build makes the
  # page too), then the suites in their usual order.
  needed=" "
  for s in "${chosen[@]}"; do needed+="${NEEDS[$s]} "; done
  [[ $needed == *" native "* ]] && step "native build" build default
  [[ $needed == *" page "* && $needed != *" native "* ]] && step "page" build_page
  [[ $needed == *" windows "* ]] && step "Windows build" build windows
  for s in "${SUITES[@]}"; do
    [[ " ${chosen[*]} " == *" $s "* ]] && run_suite "$s"
  done
fi

if ((${#failed[@]})); then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all suites passed"
