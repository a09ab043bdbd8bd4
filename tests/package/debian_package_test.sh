#!/usr/bin/env bash
# Builds the Debian package with scripts/deb (dpkg-buildpackage, then lintian, which
# must find no error and no warning) and looks inside: exactly what `cmake --install`
# puts under /usr, with the man pages compressed, and the copyright and changelog
# that Debian asks of every package; dependencies on the package of every library
# the programs link and on nothing else; the version and homepage that the programs
# and the metainfo give.
#   debian_package_test.sh SOURCE_DIR BUILD_DIR
set -u
source=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

deb=$(JOBS=${JOBS:-2} "$source/scripts/deb" "$work/deb" 2>&1) || fail "scripts/deb: $deb"
deb=$(tail -n 1 <<<"$deb")
[[ $(basename "$deb") =~ ^lotto642_[0-9.]+_$(dpkg --print-architecture)\.deb$ ]] || fail "the package is named $deb"

# The files: those of an install into a prefix /usr, nothing more, nothing less.
cmake --install "$build" --prefix "$work/usr" >/dev/null || fail "cmake --install"
expected=$( (cd "$work" && find usr -type f) | sed -E 's#^(usr/share/man/.*)$#\1.gz#'
           printf '%s\n' usr/share/doc/lotto642/copyright usr/share/doc/lotto642/changelog.gz)
packaged=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's#^\./##')
diff <(sort <<<"$expected") <(sort <<<"$packaged") >"$work/files.diff" ||
  fail "the package's files differ from an install under /usr (< install, > package):
$(cat "$work/files.diff")"

# Depends: the packages of the libraries the programs need (dpkg-shlibdeps' list),
# each of them and nothing else. The font is compiled into the programs. lotto642
# loads libpng only when it first writes a picture (F12); it must be there too.
depends=$(dpkg-deb --field "$deb" Depends)
dpkg-deb --extract "$deb" "$work/root"
needed=()
loaded_when_needed=(libpng16.so.16)
for soname in $({
  for p in "$work"/root/usr/bin/*; do objdump -p "$p" | awk '$1 == "NEEDED" {print $2}'; done
  printf '%s\n' "${loaded_when_needed[@]}"
} | sort -u); do
  path=$(ldconfig -p | awk -v s="$soname" '$1 == s {print $NF; exit}')
  [[ -n $path ]] || fail "$soname is not found on this system"
  owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null) || fail "no package holds $path"
  needed+=("${owner%%:*}")
done
listed=$(sed -E 's/ \([^)]*\)//g; s/, /\n/g' <<<"$depends" | sort -u)
diff <(printf '%s\n' "${needed[@]}" | sort -u) <(echo "$listed") >"$work/depends.diff" ||
  fail "Depends is not the packages of the libraries the programs link (< needed, > Depends): $(cat "$work/depends.diff")"

# One version and one homepage: the package's are the programs' and the metainfo's.
version=$(dpkg-deb --field "$deb" Version)
for program in lotto642-draws lotto642-replay; do
  said=$("$work/root/usr/bin/$program" --version) || fail "$program --version"
  [[ $said == "$program $version" ]] || fail "$program --version says '$said', the package is $version"
done
homepage=$(dpkg-deb --field "$deb" Homepage)
grep -Fq "<url type=\"homepage\">$homepage</url>" "$work"/root/usr/share/metainfo/*.metainfo.xml ||
  fail "the package's homepage $homepage is not the metainfo's"
echo "PASS: $(basename "$deb"): lintian clean, $(wc -l <<<"$packaged") files as installed, Depends: $depends"
