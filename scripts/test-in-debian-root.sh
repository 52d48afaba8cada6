#!/usr/bin/env bash
# Proves that scripts/packages.txt is complete: makes a minimal Debian 12 root with debootstrap, copies the
# committed tree into it at the same path, and runs ./test.sh there from scratch, which installs its own packages.
#   sudo scripts/test-in-debian-root.sh [ROOT] [ctest options]       (ROOT: /var/tmp/zetra-debian-root)
# Needs root and Debian's package mirror. The host's ccache is shared with the root, so a warm cache keeps the
# build short; the root is kept for the next run, and removed by hand.
set -euo pipefail

tree=$(realpath "$(dirname "$0")/..")
root=$(realpath -m "${1:-/var/tmp/zetra-debian-root}")
[ $# -eq 0 ] || shift
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${CCACHE_DIR:-$HOME/.cache/ccache}

[ "$(id -u)" = 0 ] || { echo "This needs root: it runs debootstrap and chroot." >&2 && exit 1; }
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap

if [ ! -e "$root/etc/debian_version" ]; then
    debootstrap --variant=minbase bookworm "$root" "$mirror"
    cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror%/debian}/debian-security bookworm-security main
EOF
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

mounts=()
unmount() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" || true; done
}
trap unmount EXIT
bind() {
    mkdir -p "$root$2"
    mount "${@:3}" "$1" "$root$2"
    mounts+=("$root$2")
}
bind proc /proc -t proc
bind sysfs /sys -t sysfs
bind /dev /dev --rbind
mount --make-rslave "$root/dev"
mkdir -p "$cache"
bind "$cache" /root/.cache/ccache --bind

# The same path inside, so that ccache's hashes of the sources and their paths match the host's.
rm -rf "$root$tree"
mkdir -p "$(dirname "$root$tree")"
git clone -q --no-local "$tree" "$root$tree"

chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb CCACHE_DIR=/root/.cache/ccache CCACHE_COMPILERCHECK=content \
    CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-2}" \
    bash -c 'cd "$1" && shift && ./test.sh "$@"' test "$tree" "$@"
