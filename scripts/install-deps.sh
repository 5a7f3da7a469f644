#!/bin/sh
# Installs every system package the station needs to build, run and test.
# Safe to run twice; quiet unless something fails.
set -e
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
PKGS="build-essential cmake ninja-build pkg-config git
 libgtest-dev libgmock-dev libbenchmark-dev
 libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-gfx-dev
 libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
 libpng-dev libssl-dev libjsoncpp-dev librapidxml-dev libx11-dev libxi-dev libxtst6 iproute2
 firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
 libxmlrpcpp-dev libxmlrpc-c++8-dev libxmlrpc-core-c3-dev
 ccache python3 fonts-dejavu-core fonts-dejavu-extra xvfb xauth libgl1-mesa-dri libegl-mesa0 wmctrl binutils iputils-ping procps util-linux-extra
 clang libclang-rt-14-dev"
# One query for all of them: a query a package costs seconds on a loaded machine.
installed=" $(dpkg-query -W -f='${Package} ${Status}\n' $PKGS 2>/dev/null |
  awk '$2 == "install" && $3 == "ok" && $4 == "installed" {printf "%s ", $1}')"
missing=""
for p in $PKGS; do
  case "$installed" in *" $p "*) ;; *) missing="$missing $p" ;; esac
done
if [ -n "$missing" ]; then
  $SUDO apt-get update -qq >/dev/null
  # The server package's post-install wants to start a service; a container has no init.
  echo "firebird3.0-server shared/firebird/enabled boolean false" | $SUDO debconf-set-selections 2>/dev/null || true
  $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi
