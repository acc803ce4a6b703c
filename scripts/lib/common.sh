# Shared by scripts/run and scripts/test.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export ROOT

# Debian's ImageMagick 6 has no `magick`: use the shim unless a real one is installed.
if ! command -v magick >/dev/null 2>&1; then
  export PATH="$ROOT/scripts/shims:$PATH"
fi

jobs_count() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  echo "$n"
}

build_preset() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(jobs_count)"
}
