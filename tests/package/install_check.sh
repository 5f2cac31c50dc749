#!/usr/bin/env bash
# The Debian packages made from this build, installed into a throwaway root (their files
# extracted with the paths they get on a system) and run from there without the source tree
# or the build: the service's demo gym and sign-in over HTTP, zentara-box on a fresh folder,
# the desk signing in by keyboard against the installed service, and the systemd unit.
# Usage: install_check.sh <build dir> <source dir>
set -euo pipefail
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/zentara-package-test.XXXXXX")"
service_pid=""
cleanup() {
  if [ -n "$service_pid" ]; then kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# 1. The packages, from the programs already built (gzip: quicker to make than xz).
(cd "$build" && cpack -G DEB -B "$work/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log" >&2; fail "cpack could not make the packages"; }
desk_deb="$(ls "$work"/out/zentara_*.deb)"
service_deb="$(ls "$work"/out/zentara-service_*.deb)"
# Without dpkg-shlibdeps the packages would install without the libraries they need.
for deb in "$desk_deb" "$service_deb"; do
  dpkg-deb -f "$deb" Depends | grep -q 'libqt6core6' || fail "$(basename "$deb") does not depend on its libraries: $(dpkg-deb -f "$deb" Depends)"
done
dpkg-deb --ctrl-tarfile "$service_deb" | tar -xO ./conffiles | grep -qx /etc/zentara-service/zentara-service.conf \
  || fail "the service's settings file is not a conffile"

root="$work/root"
dpkg-deb -x "$desk_deb" "$root"
dpkg-deb -x "$service_deb" "$root"
service="$root/usr/bin/zentara-service"
desk="$root/usr/bin/zentara"
box="$root/usr/bin/zentara-box"
for program in "$service" "$desk" "$box"; do
  [ -x "$program" ] || fail "$program is not in the packages"
done
# What a desktop needs to list the desk in its menu and software centre, with its icon.
desktop_id=app.zentara.Zentara
desktop-file-validate "$root/usr/share/applications/$desktop_id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$root/usr/share/metainfo/$desktop_id.metainfo.xml" >"$work/appstream.txt" \
  || { cat "$work/appstream.txt" >&2; fail "the AppStream metadata is not valid"; }
for icon in 48x48/apps/$desktop_id.png 256x256/apps/$desktop_id.png scalable/apps/$desktop_id.svg; do
  [ -s "$root/usr/share/icons/hicolor/$icon" ] || fail "the icon $icon is not in the package"
done

# 2. The installed service: a demo gym, served on a free loopback port, answers a sign-in.
"$service" demo --data-dir "$work/service" >"$work/demo.txt" || fail "zentara-service demo failed"
read -r gym user password < <(sed -n 's/^Gym sign-in: *ID \([^ ]*\) *user name \([^ ]*\) *password \([^ ]*\)$/\1 \2 \3/p' "$work/demo.txt") || true
[ -n "${password:-}" ] || fail "the demo printed no gym sign-in: $(cat "$work/demo.txt")"
"$service" serve --data-dir "$work/service" --listen 127.0.0.1:0 >"$work/service.log" 2>&1 &
service_pid=$!
url=""
for _ in $(seq 300); do
  url="$(sed -n 's/^zentara-service listening on \(http:[^ ]*\)$/\1/p' "$work/service.log")"
  [ -n "$url" ] && break
  kill -0 "$service_pid" 2>/dev/null || { cat "$work/service.log" >&2; fail "the installed service stopped"; }
  sleep 0.1
done
[ -n "$url" ] || { cat "$work/service.log" >&2; fail "the installed service did not start listening"; }
answer="$(curl -sS --max-time 30 -G "$url/Test/zentaraLogin.php" --data-urlencode "gymId=$gym" \
  --data-urlencode "username=$user" --data-urlencode "password=$password")"
case "$answer" in
  *'"status":200'*'Login Successfully'* | *'Login Successfully'*'"status":200'*) ;;
  *) fail "the installed service refused the demo gym's sign-in: $answer" ;;
esac
kill "$service_pid"; wait "$service_pid" 2>/dev/null || true; service_pid=""
echo "service: demo gym signed in at $url"

# 3. zentara-box on a folder the desk has never used: every box missing, nothing damaged.
mkdir "$work/fresh"
"$box" check "$work/fresh" >"$work/box.txt" || fail "zentara-box check on a fresh folder: status $? ($(cat "$work/box.txt"))"
[ "$(grep -c 'missing (opening creates it empty)' "$work/box.txt")" -eq 5 ] || fail "zentara-box check: $(cat "$work/box.txt")"
[ -z "$(ls -A "$work/fresh")" ] || fail "zentara-box check wrote into the folder it checked"
echo "zentara-box: fresh folder checked"

# 4. The installed desk signs in by keyboard against the installed service, through the same
#    accessibility check as the built desk (it takes a build folder: one whose programs are
#    the installed ones).
mkdir -p "$work/installed/app" "$work/installed/service"
ln -s "$desk" "$work/installed/app/zentara"
ln -s "$service" "$work/installed/service/zentara-service"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  bash "$source/tests/a11y/atspi_check.sh" "$work/installed" || fail "the installed desk did not sign in"

# 5. The unit, where systemd is installed: no warning from verify (an unknown or misspelt
#    setting is only a warning there), and its hardening kept (exposure 2.0 at most; 1.4 now).
unit="$root/lib/systemd/system/zentara-service.service"
[ -f "$unit" ] || fail "the service package has no systemd unit"
if command -v systemd-analyze >/dev/null && [ -d /lib/systemd/system ]; then
  # The targets the unit is ordered against come from the system's systemd, as on an installed system.
  cp -rn /lib/systemd/system/. "$root/lib/systemd/system/"
  verify="$(systemd-analyze verify --root="$root" --man=no "$unit" 2>&1)" || fail "systemd-analyze verify: $verify"
  [ -z "$verify" ] || fail "systemd-analyze verify: $verify"
  security="$(systemd-analyze security --offline=yes --root="$root" "$unit" | tail -1)"
  systemd-analyze security --offline=yes --root="$root" --threshold=20 "$unit" >/dev/null \
    || fail "the unit's hardening fell: $security"
  echo "unit: $security"
else
  echo "unit: systemd is not installed, not verified"
fi
echo "1 passed, 0 failed"
