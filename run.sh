#!/usr/bin/env bash
# Builds Zetra, installs or updates it in $ZT_HOME, and opens it.
#   ./run.sh [ARGUMENTS OF ZT]
#   ./run.sh --install-only [OPTIONS OF first_install]    stops before any window
set -euo pipefail
export ZT_HOME
ZT_HOME=$(realpath -m "${ZT_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/zetra}")
cd "$(dirname "$0")"

install_only=false install_options=()
if [ "${1:-}" = --install-only ]; then
    install_only=true install_options=("${@:2}")
elif [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "Zetra needs a graphical display, and there is none: run this from a desktop, or use --install-only." >&2
    exit 1
fi

# ZT_PROGRAMS names a folder of programs that are built already.
programs=${ZT_PROGRAMS:-$PWD/build/release/bin}
if [ -z "${ZT_PROGRAMS:-}" ]; then
    scripts/install-packages.sh build
    cmake --preset release -DZT_BUILD_TESTS=OFF
    cmake --build --preset release --target setup first_install
fi

if [ ! -e "$ZT_HOME/registro.zt" ]; then
    "$programs/first_install" "${install_options[@]}"
elif $install_only; then
    echo "Zetra is installed in $ZT_HOME already: ./run.sh updates it and opens it." >&2
fi
! $install_only || exit 0

cd "$ZT_HOME/exe"
# setup rewrites registro.zt last, and only when all went well.
if [ "$programs/setup" -nt ../registro.zt ]; then
    cp "$programs/setup" .
    ./setup
fi
exec ./ZT "$@"
