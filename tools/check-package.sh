#!/bin/bash
# Makes the Debian package in a built build folder (cpack -G DEB) and checks
# it: the files it holds, its dependencies, the desktop entry and AppStream
# metadata (desktop-file-validate, appstreamcli), the manual pages, and the
# packaged programs, extracted into a temporary folder, against the build's.
#
#   tools/check-package.sh [BUILD_DIR]      (default: build)
#
# Needs desktop-file-utils, appstream, man-db and dpkg-dev; runs lintian too
# when it is installed (errors fail, warnings are shown).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export LC_ALL=C.UTF-8

fail() {
    echo "check-package: $*" >&2
    exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli man file; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

version=$(sed -n 's/^project(korvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project version in CMakeLists.txt"
id=io.github.korvel.korvel
deb="$build/korvel_${version}_$(dpkg --print-architecture).deb"

rm -f "$build"/korvel_*.deb
(cd "$build" && cpack -G DEB)
[ -f "$deb" ] || fail "cpack made no $deb"
echo "== $deb"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The files, all under /usr.
dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/files"
for path in usr/bin/korvel usr/bin/korvel-batch usr/lib/korvel/modules/korvel-batch-picture.so \
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    usr/share/icons/hicolor/scalable/apps/korvel.svg \
    usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/korvel.png \
    usr/share/man/man1/korvel.1.gz usr/share/man/man1/korvel-batch.1.gz \
    usr/share/doc/korvel/examples/frame1.dat usr/share/doc/korvel/copyright \
    usr/share/doc/korvel/changelog.gz; do
    grep -qxF "./$path" "$tmp/files" || fail "the package lacks /$path"
done
if grep -v '^\./usr/' "$tmp/files" | grep -vqx '\./'; then
    fail "files outside /usr: $(grep -v '^\./usr/' "$tmp/files" | grep -vx '\./')"
fi

# The control fields: shared libraries found by dpkg-shlibdeps, and what the
# program loads by name at run time.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in libc6 libqt6widgets6 libqt6svg6 fonts-noto-cjk qt6-translations-l10n; do
    grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
head -1 packaging/changelog | grep -qF "korvel ($version)" ||
    fail "packaging/changelog does not begin with $version"

dpkg-deb -x "$deb" "$tmp/root"
root="$tmp/root"

# Desktop entry and AppStream metadata.
desktop="$root/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop"
grep -qx 'Exec=/usr/bin/korvel %f' "$desktop" || fail "the desktop entry does not start /usr/bin/korvel"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$metainfo"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -oE 'docs/screenshots/[^<]+' "$metainfo" >"$tmp/screenshots"
[ -s "$tmp/screenshots" ] || fail "the metainfo shows no screenshot of docs/screenshots"
while read -r shot; do
    [ -f "$shot" ] || fail "the metainfo shows $shot, which is not in the repository"
done <"$tmp/screenshots"

# Icons of the sizes their folders name.
for size in 48 128 256; do
    file "$root/usr/share/icons/hicolor/${size}x${size}/apps/korvel.png" |
        grep -q "PNG image data, $size x $size," || fail "the ${size}x$size icon is not $size px"
done

# Manual pages: clean for man, and naming every option that --help lists.
for prog in korvel korvel-batch; do
    page="$root/usr/share/man/man1/$prog.1.gz"
    gzip -t "$page"
    warnings=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$prog.1: $warnings"
    source=$(zcat "$page" | sed 's/\\-/-/g; s/\\%//g')
    for opt in $("$root/usr/bin/$prog" --help | grep -E '^  -' | grep -oE -- '--?[a-z][a-z-]*'); do
        grep -qE -- "(^|[^a-z-])$opt([^a-z-]|$)" <<<"$source" || fail "$prog.1 does not describe $opt"
    done
done

# The packaged programs: stripped, their versions, and the example's report,
# the same as the build's (no display needed, also for a picture and a
# calculation sheet, both drawn by the packaged picture module).
for prog in korvel korvel-batch; do
    file "$root/usr/bin/$prog" | grep -q ', stripped' || fail "/usr/bin/$prog is not stripped"
    [ "$("$root/usr/bin/$prog" --version)" = "$prog $version" ] || fail "$prog --version"
done
example="$root/usr/share/doc/korvel/examples/frame1.dat"
cmp "$example" examples/frame1.dat
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/korvel-batch" --picture "$tmp/M.png" \
    --sheet "$tmp/sheet.pdf" "$example" >"$tmp/packaged.txt"
"$build/bin/korvel-batch" examples/frame1.dat >"$tmp/built.txt"
cmp "$tmp/packaged.txt" "$tmp/built.txt" || fail "the packaged korvel-batch reports differently"
cmp "$tmp/packaged.txt" tests/data/frame1.out || fail "the packaged report differs from tests/data/frame1.out"
file "$tmp/M.png" | grep -q 'PNG image data, 1600 x 1100' || fail "the packaged --picture made no PNG"
[ "$(head -c 5 "$tmp/sheet.pdf")" = "%PDF-" ] || fail "the packaged --sheet made no PDF"

if command -v lintian >/dev/null; then
    lintian --fail-on error --tag-display-limit 0 "$deb"
fi
echo "check-package: $deb passed"
