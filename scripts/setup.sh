#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need.
# Idempotent: prints nothing and touches nothing when all of them are present.
#   setup.sh --list   prints the package names and installs nothing
# Installs with --no-install-recommends: whatever the build uses must be here or
# be a dependency of a package here (scripts/check-build-deps.sh checks that).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql qt6-charts-dev libqt6opengl6-dev libgl-dev
  mariadb-server mariadb-client
  # The client library's own calls beside Qt's driver (the warnings of a statement from its answer).
  libmariadb-dev
  libzip-dev zlib1g-dev libzint-dev libfreexl-dev libsodium-dev
  # The XML of the .xlsx workbooks the imports read is parsed by expat.
  libexpat1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  # Keys and clicks sent as a user's to the tests' own X server (Xvfb).
  xdotool
  # Graphics prints are checked as PDF, read back as text and pixels.
  poppler-utils
  # Exports are read back by independent readers: workbooks by openpyxl, HTML pages by html5lib's strict parser.
  python3-openpyxl python3-html5lib
  # Workbooks the imports read are written by other programs: .xls by gnumeric's ssconvert and xlwt,
  # .xlsx by ssconvert and openpyxl.
  gnumeric python3-xlwt
  # Backup archives are checked with the standard zip tools, and crafted ones made with them.
  unzip zip
  # Printed bar-code labels are decoded back by an independent reader.
  libzbar-dev
  # The readers of outside files are fuzzed with libFuzzer, which clang's runtime libraries hold;
  # llvm-14's symbolizer names the functions and lines of its reports.
  clang-14 libclang-rt-14-dev llvm-14
  # Devanagari names and Arabic dosage prints (DejaVu has no Devanagari, and Arabic only in its sans face).
  fonts-lohit-deva fonts-kacst-one
)

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
