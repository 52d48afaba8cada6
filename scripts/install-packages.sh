#!/usr/bin/env bash
# Installs the missing Debian packages of the given groups of scripts/packages.txt.
set -euo pipefail

groups=$(IFS='|' && echo "$*")
missing=()
for package in $(grep -E "^($groups) " "$(dirname "$0")/packages.txt" | cut -d' ' -f2-); do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" = 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
