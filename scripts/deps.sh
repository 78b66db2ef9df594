#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any is missing.
set -euo pipefail
# git runs the version-control drivers in the command-line tests; xvfb, xauth
# and xdotool run the toolkit under a virtual display in the end-to-end test.
# desktop-file-utils, appstream and shared-mime-info check the installed
# desktop files; dpkg-dev and file let cpack find the packages the programs need;
# libre2-dev (found through pkg-config) runs find and replace's regular expressions;
# libxxhash-dev digests files for recovery, libglib2.0-dev keeps the desktop's
# recently-used list (GBookmarkFile).
packages=(cmake g++ make qt6-base-dev libgtest-dev nlohmann-json3-dev clang libclang-rt-dev xvfb xauth xdotool
          desktop-file-utils appstream shared-mime-info dpkg-dev file
          pkg-config libre2-dev libxxhash-dev libglib2.0-dev git)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
