#!/usr/bin/env bash
# Installs the Debian packages Kelvora needs to build, run and test, skipping those already present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config lld
    qt6-base-dev qt6-multimedia-dev qt6-svg-dev
    libcurl4-openssl-dev libdtl-dev libical-dev
    googletest libgtest-dev libbenchmark-dev libcpp-httplib-dev dbus-daemon
    clang-14 libclang-rt-14-dev
    units
    xvfb
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
