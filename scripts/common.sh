# Shared by the set-up scripts (sourced, not run): the Debian packages and the build folders.

KRESTO_SRC=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KRESTO_BUILD=${KRESTO_BUILD:-$KRESTO_SRC/build}
KRESTO_JOBS=${KRESTO_JOBS:-$(nproc)}

# Everything a build of the programs needs.
KRESTO_PACKAGES_BUILD=(cmake ninja-build g++ pkg-config qt6-base-dev fonts-dejavu-core)
# What the tests add: GoogleTest, clang with its sanitizer and fuzzer runtime, a virtual display
# with a window manager (openbox; xprop tells when it runs), and a browser with a reader of its
# screenshots for the lamp plan.
KRESTO_PACKAGES_TEST=(libgtest-dev libgmock-dev googletest clang libclang-rt-14-dev xvfb xauth openbox x11-utils
                      chromium libpng-dev clang-format)
# The Windows build: MinGW-w64 for the cross build, Wine to run its programs and tests.
KRESTO_PACKAGES_WINDOWS=(g++-mingw-w64-x86-64-posix wine64)

kresto_say() { printf '\n== %s\n' "$*"; }

# Installs the missing ones of the given Debian packages when running as root; otherwise prints
# the line that installs them and stops.
kresto_need_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    kresto_say "Installing ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
  else
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root, then run this command again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

# The benchmarks need Google Benchmark only once they are part of the tree.
kresto_bench_packages() {
  if [ -f "$KRESTO_SRC/bench/CMakeLists.txt" ] && grep -q 'benchmark' "$KRESTO_SRC/bench/CMakeLists.txt"; then
    echo libbenchmark-dev
  fi
}

# Whether LeakSanitizer can run here: it stops the process's threads through ptrace, which some
# containers forbid; there it fails with a fatal error instead of reporting.
kresto_leak_sanitizer_works() {
  local dir
  dir=$(mktemp -d)
  printf '#include <cstdlib>\nint main() { void* volatile p = std::malloc(64); p = nullptr; return 0; }\n' >"$dir/leak.cpp"
  local works=1
  if c++ -fsanitize=address -g "$dir/leak.cpp" -o "$dir/leak" 2>/dev/null; then
    ASAN_OPTIONS=detect_leaks=1 "$dir/leak" >"$dir/out" 2>&1 || true
    grep -q 'ERROR: LeakSanitizer: detected memory leaks' "$dir/out" && works=0
  fi
  rm -rf "$dir"
  return $works
}
