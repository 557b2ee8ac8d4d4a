#!/bin/sh
# Installs the Debian 12 packages that building, running, testing and packaging
# (cpack -G DEB: dpkg-shlibdeps of dpkg-dev, file) KORVEL need.
# Does nothing when they are all present; uses sudo when not run as root.
set -eu
PKGS="cmake g++ make dpkg-dev file libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev qt6-base-dev qt6-svg-dev libgl-dev pkg-config libharfbuzz-dev libfontconfig-dev libdeflate-dev fonts-noto-cjk qt6-translations-l10n poppler-utils"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "Installing:$missing"
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
