# Shared set-up of scripts/run and scripts/test: the Debian packages, then a build.
# Safe to run again: only missing packages are installed, and ninja rebuilds only
# what changed.
set -euo pipefail

RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${UNIRQ19_BUILD:-$RAIZ/build}
# Parallel jobs of the build and the tests; several builds on one machine share it.
JOBS=${UNIRQ19_JOBS:-$(nproc)}

PAQUETES=(cmake ninja-build g++ pkg-config python3-stdnum
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libcups2-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-translations-l10n
  cups cups-bsd cups-client poppler-utils fonts-dejavu-core fonts-urw-base35
  libxml2-utils clang-14 libclang-rt-14-dev tzdata)

instalar_paquetes() {
  local faltan=()
  for p in "${PAQUETES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
  done
  [ ${#faltan[@]} -eq 0 ] && return 0
  echo "Instalando: ${faltan[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
}

compilar() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$RAIZ" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
  cmake --build "$BUILD" --parallel "$JOBS"
}
