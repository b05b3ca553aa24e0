#!/usr/bin/env bash
# Checks that every file a finished build took from the system belongs to a
# Debian package that scripts/setup.sh installs, or that one of those depends on
# (Depends/Pre-Depends only: setup installs with --no-install-recommends, so a
# file that only a recommendation brought in is missing on a fresh machine).
#
#   check-build-deps.sh [--packages "a b c"] BUILD_DIR
#
# --packages replaces setup.sh's list (the checker's own test uses it to show
# that a missing package is named). Exits 1 naming each package to add.
#
# The files looked at: the CMake files the configure step read (build.ninja's
# re-run rule lists them), the package folders and tools in the CMake cache,
# the pkg-config .pc files of every pkg_check_modules, the headers of every
# object (`ninja -t deps`) and the libraries on every link line. Nothing is
# cached between runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=""
packages_given=0
while [ $# -gt 0 ]; do
  case "$1" in
    --packages) packages=$2; packages_given=1; shift 2 ;;
    -*) echo "usage: $0 [--packages \"a b c\"] BUILD_DIR" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: $0 [--packages \"a b c\"] BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
[ -f "$build/build.ninja" ] && [ -f "$build/CMakeCache.txt" ] || {
  echo "$build is not a configured Ninja build folder" >&2; exit 2; }
[ "$packages_given" -eq 1 ] || packages=$(bash "$root/scripts/setup.sh" --list)
src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")

work=$(mktemp -d "${TMPDIR:-/tmp}/corvena-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT

# 1. The packages setup.sh installs and everything they depend on (installed).
# shellcheck disable=SC2086
apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances $packages 2>/dev/null |
  awk '/^[^ ]/ { sub(/:.*/, ""); gsub(/[<>]/, ""); print }' | sort -u > "$work/allowed"
for p in $packages; do echo "$p"; done | sort -u > "$work/listed"
# A listed package that is not installed is itself a fault of the machine, not of the list.
comm -23 "$work/listed" "$work/allowed" > "$work/not-installed" || true

# 2. Every file the build took from outside the source and build folders.
{
  # CMake files the configure step read.
  awk '/^build build\.ninja: RERUN_CMAKE/ { for (i = 1; i <= NF; i++) print $i; exit }' "$build/build.ninja"
  # Package folders (<Pkg>_DIR) and the tools and libraries found (FILEPATH) in the cache.
  sed -n -e 's/^[A-Za-z0-9_]*_DIR:PATH=\(\/.*\)$/\1/p' \
         -e 's/^CMAKE_[A-Z_]*:FILEPATH=\(\/.*\)$/\1/p' \
         -e 's/^pkgcfg_lib_[A-Za-z0-9_]*:FILEPATH=\(\/.*\)$/\1/p' "$build/CMakeCache.txt"
  # The pkg-config files of every pkg_check_modules call.
  sed -n 's/^__pkg_config_arguments_[A-Za-z0-9_]*:INTERNAL=//p' "$build/CMakeCache.txt" | tr ';' '\n' |
    grep -Ev '^(REQUIRED|QUIET|IMPORTED_TARGET|GLOBAL|NO_CMAKE_PATH|NO_CMAKE_ENVIRONMENT_PATH)?$' |
    sed 's/[<>=].*//' | sort -u | while read -r m; do
      pkg-config --path "$m" 2>/dev/null || echo "pkg-config module $m: not found" >&2
    done
  # Headers of every object.
  ninja -C "$build" -t deps | awk '/^    \// { print $1 }'
  # Libraries on every link line: paths as they stand, -lname as the linker finds it.
  awk '/^  LINK_LIBRARIES = / { for (i = 3; i <= NF; i++) print $i }' "$build/build.ninja" |
    tr -d '"' | sort -u | while read -r t; do
      case "$t" in
        -l*) f=$(c++ -print-file-name="lib${t#-l}.so"); [ "${f#/}" != "$f" ] || f=$(c++ -print-file-name="lib${t#-l}.a")
             [ "${f#/}" != "$f" ] && echo "$f" ;;
        /*) echo "$t" ;;
      esac
    done
} | grep '^/' | grep -Ev "^(${build}|${src:-/nonexistent})/" | sort -u > "$work/raw"

# Lexically normal paths (gcc writes /usr/lib/gcc/x/12/../../../../include/...).
realpath -s -m -- $(cat "$work/raw") 2>/dev/null | sort -u | while read -r f; do
  [ -e "$f" ] && echo "$f"
done > "$work/files" || true

# 3. Who owns each file: one dpkg -S for all of them. A path dpkg does not know
# as written (merged /usr, an alternatives link) is asked again by its other
# spellings: /lib <-> /usr/lib, and the file the links lead to.
owners() {  # reads paths, prints "path<TAB>pkg pkg ..."
  xargs -r dpkg -S 2>/dev/null | awk '
    /^diversion by/ { next }
    { i = index($0, ": /"); if (!i) next
      path = substr($0, i + 2); pk = substr($0, 1, i - 1)
      gsub(/:[a-z0-9_-]+/, "", pk); gsub(/,/, "", pk)
      print path "\t" pk }' || true
}
owners < "$work/files" > "$work/owned"
cut -f1 "$work/owned" | sort -u > "$work/owned-paths"
sort "$work/files" | comm -23 - "$work/owned-paths" > "$work/unowned" || true
: > "$work/alias"
while read -r f; do
  r=$(realpath -- "$f")
  for a in "$r" "$f"; do
    case "$a" in
      /usr/*) printf '%s\t%s\n' "$f" "${a#/usr}" ;;
      *) printf '%s\t%s\n' "$f" "/usr$a" ;;
    esac
  done
  printf '%s\t%s\n' "$f" "$r"
done < "$work/unowned" | sort -u > "$work/alias"
cut -f2 "$work/alias" | sort -u | owners > "$work/alias-owned"

# 4. Each file must have an owner among the allowed packages.
awk -F'\t' -v allowedf="$work/allowed" -v aliasf="$work/alias" -v aownedf="$work/alias-owned" \
    -v ownedf="$work/owned" -v filesf="$work/files" '
  BEGIN {
    while ((getline l < allowedf) > 0) allowed[l] = 1
    while ((getline l < ownedf) > 0) { split(l, a, "\t"); own[a[1]] = own[a[1]] " " a[2] }
    while ((getline l < aownedf) > 0) { split(l, a, "\t"); aown[a[1]] = aown[a[1]] " " a[2] }
    while ((getline l < aliasf) > 0) { split(l, a, "\t"); if (a[2] in aown) own[a[1]] = own[a[1]] aown[a[2]] }
    bad = 0
    while ((getline f < filesf) > 0) {
      if (!(f in own)) { print "  " f ": belongs to no Debian package" > "/dev/stderr"; bad = 1; continue }
      n = split(own[f], p, " "); ok = 0; first = ""
      for (i = 1; i <= n; i++) { if (p[i] in allowed) ok = 1; if (first == "") first = p[i] }
      if (!ok) { need[first] = need[first] "\034" f; bad = 1 }
    }
    for (k in need) print k "\t" need[k]
    exit bad
  }' > "$work/need" 2> "$work/strays" && status=0 || status=$?

nfiles=$(wc -l < "$work/files")
if [ "$status" -eq 0 ] && [ ! -s "$work/not-installed" ]; then
  echo "Build dependencies: all $nfiles system files the build used come from packages that scripts/setup.sh installs."
  exit 0
fi
echo "Build dependencies: the build used files that a fresh machine set up by scripts/setup.sh would lack." >&2
if [ -s "$work/not-installed" ]; then
  echo "Packages setup.sh lists that are not installed here: $(tr '\n' ' ' < "$work/not-installed")" >&2
fi
if [ -s "$work/need" ]; then
  sort "$work/need" | awk -F'\t' '{ printf "Add the package %s to scripts/setup.sh; the build used from it:", $1
                                   n = split($2, l, "\034"); for (i = 2; i <= n && i <= 6; i++) printf "\n    %s", l[i]
                                   if (n > 6) printf "\n    ... and %d more", n - 6; printf "\n" }' >&2
fi
if [ -s "$work/strays" ]; then
  echo "Files that no Debian package installed (installed by hand?):" >&2
  head -20 "$work/strays" >&2
fi
exit 1
