#!/usr/bin/env bash
# Builds Zetra, installs or updates it in $ZT_HOME, and opens it.
#   ./run.sh [ARGUMENTS OF ZT]
#   ./run.sh --install-only [OPTIONS OF first_install]    stops before any window
#   ./run.sh --help                                       says what it takes, and opens nothing
set -euo pipefail
export ZT_HOME
ZT_HOME=$(realpath -m "${ZT_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/zetra}")
cd "$(dirname "$0")"

usage() {
    cat <<'TEXT'
Usage: ./run.sh [ARGUMENTS OF ZT]
       ./run.sh --install-only [OPTIONS OF first_install]
       ./run.sh --help

Builds Zetra, installs it with the demo company in $ZT_HOME when that holds no installation (by default
~/.local/share/zetra), updates it with setup when the build is newer, and opens the main program ZT.

Every argument goes on to ZT unchanged, as its command-line tags, each optional:
  "<utente>DEMO</utente>"            the user proposed at the login (the password is still asked)
  "<ditta>DEMO</ditta>" "<esercizio>2026</esercizio>"   the company and fiscal year, not asked when both are given
  "<programma>STADDTV</programma>"   a program to open after the login
  "<progressivo_gesven>2</progressivo_gesven>"  with <programma>, the one document it issues
  "<stampa_diretta_pdf>si</stampa_diretta_pdf>"  with that document, its PDF at once

--install-only   installs and stops, with no window; the options after it go to first_install:
  --server NAME --porta NUMBER --amministratore NAME   on a shared MariaDB server instead of the embedded one
  --certificato-ca FILE, --tls-facoltativo             how its TLS is checked
  (it asks the administrator's password and DEMO's; an installation already there is left as it is)
-h, --help       prints this and exits

Without a graphical display only --install-only and --help work.
TEXT
}

case "${1:-}" in
-h | --help)
    usage
    exit 0
    ;;
esac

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
