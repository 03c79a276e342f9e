#!/usr/bin/env bash
# Installs every package the build, the program and the tests need, on Debian 12
# or later. Idempotent: packages already present are left alone.
# Run as root (or with sudo available).
set -euo pipefail

packages=(
  # toolchain and test frameworks
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # the sanitizer build and the fuzz targets (clang's libFuzzer and sanitizers;
  # llvm's llvm-symbolizer puts file and line into their reports)
  clang libclang-rt-dev llvm
  # libraries
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev
  qt6-image-formats-plugins qt6-translations-l10n libgif-dev libmpg123-dev
  # Simplified → Traditional conversion (the library and its dictionaries)
  libopencc-dev libopencc-data
  # fonts for the Chinese interface (serif, sans, kai)
  fonts-noto-cjk fonts-wqy-zenhei fonts-arphic-ukai fonts-arphic-uming fontconfig
  # opening the help page in the system browser
  xdg-utils
  # independent ephemerides the calendar's instants are checked against (tests)
  liberfa-dev libnova-dev
  # time zones: the tz database and the library that reads it (the birth
  # time of every place and year)
  tzdata libhowardhinnant-date-dev
  # the world birthplace list's source (GeoNames data with its Chinese names),
  # read by tools/gen-world-places.py and by the test that samples the list
  libgeonames0 libgeonames-common
  # the Debian package: dpkg-shlibdeps for its dependencies, and the checks of
  # its metainfo, desktop entry and manual pages (tools/package-check.sh)
  dpkg-dev appstream desktop-file-utils groff-base
  # the package's policy check (tools/package-check.sh runs lintian)
  lintian
  # ziwei-cli's JSON checked against its JSON Schemas (a maintained validator)
  python3-jsonschema
  # the zh_CN.GB18030 locale's sources, which the command line's locale test compiles
  locales
  # the shell completions shipped with the package, tried in both shells
  bash zsh
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
