#!/usr/bin/env bash
# Packs the build folder into a .deb, checks it as Debian's and the desktop's tools do, unpacks it
# into a temporary folder and runs the program from there: the version, the help, a PDF report
# (the writer plug-in and the fonts found from the unpacked tree) and a start under Xvfb that
# reaches the home screen.
# Usage: check-debian-package.sh BUILD_DIR WORK_DIR VERSION APP_ID
set -euo pipefail
build_dir=$1
work_dir=$2
version=$3
app_id=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work_dir"
mkdir -p "$work_dir"
# Outside the build folder, so nothing can be found there by accident.
root=$(mktemp -d /tmp/mirelo-unpacked.XXXXXX)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

echo "== packing $build_dir"
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work_dir/out" >"$work_dir/cpack.log" 2>&1 ||
  { cat "$work_dir/cpack.log"; fail "cpack"; }
deb=$(ls "$work_dir"/out/*.deb)
echo "== $deb"

fields=$(dpkg-deb --field "$deb" Package Version Section Depends Description)
echo "$fields"
grep -qx "Version: $version" <<<"$fields" || fail "the version is not $version"
grep -q "^Depends: .*libqt6widgets6" <<<"$fields" || fail "the dependencies were not computed"

echo "== lintian"
lintian --fail-on error --display-level ">=warning" --tag-display-limit 0 "$deb" ||
  fail "lintian reports an error"

dpkg-deb -x "$deb" "$root"
program="$root/usr/bin/mirelo_apk"
[ -x "$program" ] || fail "no program in /usr/bin"

echo "== desktop entry and metadata"
desktop_file="$root/usr/share/applications/$app_id.desktop"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
desktop_messages=$(desktop-file-validate "$desktop_file" 2>&1) || fail "desktop-file-validate: $desktop_messages"
[ -z "$desktop_messages" ] || fail "desktop-file-validate: $desktop_messages"
appstream_messages=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) ||
  fail "appstreamcli: $appstream_messages"
[ "$appstream_messages" = "✔ Validation was successful." ] || fail "appstreamcli: $appstream_messages"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "no $size px icon"
done
[ -s "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"

echo "== RUNPATH"
runpath=$(readelf -d "$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[[ "$runpath" == '$ORIGIN/../lib/'*mirelo ]] || fail "RUNPATH is '$runpath'"
private=$(cd "$root/usr/bin" && cd "${runpath#\$ORIGIN/}" && pwd)
[ -f "$private/mirelo_pdf_writer.so" ] && [ -f "$private/mirelo_http.so" ] ||
  fail "the private folder $private lacks a plug-in"
[ ! -e "$private/libapp.so" ] || fail "the app library is linked into the program, not beside it"

# A data folder past the first start, in a home of its own; no session bus, so no secret store.
home="$root/home"
mkdir -p "$home/data"
document='{"localeCode":"en","welcomeCompleted":true,"privacyAccepted":true,"personalDetails":{"fullName":"Rita"},"tasks":[{"id":"walk","category":"afternoon","time":"15:00","completed":false,"customName":"Walk","isCustom":true,"scheduleType":"daily"}]}'
escaped=${document//\"/\\\"}
printf '{"mirelo-quarn-data":"%s"}' "$escaped" >"$home/data/preferences.json"
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run" LANG=C.UTF-8 "$@"
}
mkdir -p "$home/run" && chmod 700 "$home/run"

echo "== --version, --help"
out=$(run "$program" --version)
[ "$out" = "mirelo_apk $version" ] || fail "--version printed '$out'"
help=$(run "$program" --help)
grep -q "^Usage: mirelo_apk" <<<"$help" || fail "--help printed '$help'"

echo "== the manual page lists every option of --help"
man_page="$root/usr/share/man/man1/mirelo_apk.1.gz"
man_text=$(MANWIDTH=200 man --warnings -l "$man_page" 2>"$work_dir/man-warnings.txt" | col -b)
[ ! -s "$work_dir/man-warnings.txt" ] || fail "man warns: $(cat "$work_dir/man-warnings.txt")"
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
  grep -q -- "$option" <<<"$man_text" || fail "the manual page lacks $option"
done

echo "== --export-pdf"
run QT_QPA_PLATFORM=no-such-platform "$program" --export-pdf "$work_dir/report.pdf" \
  --data-dir "$home/data" || fail "--export-pdf"
head -c 5 "$work_dir/report.pdf" | grep -q "%PDF-" || fail "the report is not a PDF"
fonts=$(pdffonts "$work_dir/report.pdf")
grep -q "Roboto-Regular.*yes" <<<"$fonts" && grep -q "Roboto-Bold.*yes" <<<"$fonts" ||
  fail "the report does not embed Roboto: $fonts"

echo "== a start under Xvfb reaches the home screen"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work_dir/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work_dir/display" ] && break
  sleep 0.1
done
[ -s "$work_dir/display" ] || fail "Xvfb did not start"
display=":$(head -n1 "$work_dir/display")"
# Qt logs each widget it paints in this category: the home's name shows it on screen.
run DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="qt.widgets.painting=true" \
  "$program" --data-dir "$home/data" 2>"$work_dir/start.log" >/dev/null &
app_pid=$!
reached=no
for _ in $(seq 300); do
  if grep -q "of mirelo::ui::MireloHome(" "$work_dir/start.log"; then
    reached=yes
    break
  fi
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
[ "$reached" = yes ] || fail "the home screen was not shown: $(grep -v "qt.widgets.painting" "$work_dir/start.log" | tail -20)"
kill "$app_pid"
wait "$app_pid" || true
app_pid=""
echo "PASS"
