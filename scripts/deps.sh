#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need, only when some are missing.
set -euo pipefail
pkgs=(cmake g++ pkg-config clang-format libgtest-dev libgmock-dev libbenchmark-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libgl-dev libegl-dev libstb-dev libglm-dev
      nlohmann-json3-dev libsqlite3-dev fonts-dejavu-core xvfb xauth libgl1-mesa-dri python3 sqlite3)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "deps: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
source "$(dirname "$0")/progress.sh"
log="${TMPDIR:-/tmp}/cubepuzzle-deps.log"
# apt reports its progress as "dlstatus:"/"pmstatus:" lines on the status descriptor (here stdout).
progress_run "deps: updating the package lists" "$log" apt \
    "${sudo_cmd[@]}" apt-get update -q -o APT::Status-Fd=1 || true
progress_run "deps: installing" "$log" apt \
    "${sudo_cmd[@]}" apt-get install -y -q -o APT::Status-Fd=1 "${missing[@]}"
