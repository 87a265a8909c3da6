#!/usr/bin/env bash
# Runs a Wine test program beside a private CUPS scheduler with two cups-pdf queues, then takes it all down.
#
# Usage: print_spool.sh RUNNER [RUNNER ARGS...]
# Starts its own cupsd (own configuration, spool and socket under a temporary folder), adds the
# queues PDF (A4, the default), PDF2 (Letter) and PDFM (A4 with wider unprintable borders), whose
# files land in $PICTROVE_PRINT_DIR/out/<queue>, exports CUPS_SERVER, PICTROVE_PRINT_DIR and
# PICTROVE_CUPS_SOCKET, answers the test's command requests (see below), and runs RUNNER. On every exit it stops the cupsd it
# started (by pid) and puts back any cups-pdf queue configuration it replaced in /etc/cups.
set -uo pipefail

[ $# -ge 1 ] || { echo "usage: print_spool.sh RUNNER [ARGS...]" >&2; exit 70; }

# The cups-pdf queue files in /etc/cups are shared by every run on this machine: one run at a time.
exec 9>"${TMPDIR:-/tmp}/pictrove-print-spool.lock"
if ! flock -w 900 9; then
  echo "print_spool: another print test run holds the spool" >&2
  exit 70
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/pictrove-print.XXXXXX")
chmod 755 "$dir"
cupsd_pid=""
queues=(PDF PDF2 PDFM)
marker="written by Pictrove's print test wrapper"

log() { echo "print_spool: $*" >&2; }

watcher_pid=""
runner_pid=""
cleanup() {
  if [ -n "$runner_pid" ] && kill -0 "$runner_pid" 2>/dev/null; then
    kill -TERM "$runner_pid" 2>/dev/null
    wait "$runner_pid" 2>/dev/null
  fi
  [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null
  if [ -n "$cupsd_pid" ] && kill -0 "$cupsd_pid" 2>/dev/null; then
    kill "$cupsd_pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$cupsd_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$cupsd_pid" 2>/dev/null
  fi
  for q in "${queues[@]}"; do
    conf=/etc/cups/cups-pdf-$q.conf
    if [ -e "$dir/saved-cups-pdf-$q.conf" ]; then
      cp -p "$dir/saved-cups-pdf-$q.conf" "$conf"
    else
      rm -f "$conf"
    fi
  done
  [ -n "${PICTROVE_KEEP:-}" ] && { log "kept $dir"; return; }
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

if [ ! -x /usr/sbin/cupsd ] || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
  log "cups or printer-driver-cups-pdf is missing (tools/setup.sh installs them)"
  exit 70
fi

mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state,log} "$dir/out"
chmod 1777 "$dir/out"
sock="$dir/cups.sock"
cat >"$dir/etc/cupsd.conf" <<EOF
Listen $sock
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
SystemGroup root
FileDevice No
EOF

for q in "${queues[@]}"; do
  conf=/etc/cups/cups-pdf-$q.conf
  # A file of an earlier run that could not clean up is ours, not one to put back.
  if [ -e "$conf" ] && ! grep -q "^# $marker" "$conf"; then
    cp -p "$conf" "$dir/saved-cups-pdf-$q.conf"
  fi
  mkdir -p "$dir/out/$q"
  chmod 1777 "$dir/out/$q"
  printf '# %s\nOut %s/out/%s\nAnonDirName %s/out/%s\n' "$marker" "$dir" "$q" "$dir" "$q" >"$conf"
done

/usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="$sock"
for _ in $(seq 100); do
  lpstat -r 2>/dev/null | grep -q 'is running' && break
  kill -0 "$cupsd_pid" 2>/dev/null || break
  sleep 0.1
done
if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  log "cupsd did not start"; cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null
  exit 70
fi

# A4 with an unprintable border of 0.25 in at the left and 0.5 in at the top (75 and 150 pixels at 300 dpi).
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
sed 's|^\*ImageableArea A4/A4:.*|*ImageableArea A4/A4: "18 36 577 806"|' "$ppd" >"$dir/margins.ppd"

lpadmin -p PDF -E -v cups-pdf:/PDF -P "$ppd" -o PageSize=A4 &&
lpadmin -p PDF2 -E -v cups-pdf:/PDF2 -P "$ppd" -o PageSize=Letter &&
lpadmin -p PDFM -E -v cups-pdf:/PDFM -P "$dir/margins.ppd" -o PageSize=A4 &&
lpadmin -d PDF || { log "the queues could not be set up"; cat "$dir/log/error_log" >&2 2>/dev/null; exit 70; }

# Commands of the test program: a script NAME.sh written into requests/ is run here, beside the
# scheduler, its output kept in NAME.out and its end marked by NAME.done.
mkdir -p "$dir/requests"
chmod 1777 "$dir/requests"
(
  shopt -s nullglob
  while sleep 0.05; do
    for req in "$dir/requests"/*.sh; do
      base=${req%.sh}
      mv "$req" "$base.run"
      sh "$base.run" >"$base.out" 2>&1 </dev/null
      echo done >"$base.done"
    done
  done
) &
watcher_pid=$!

export PICTROVE_PRINT_DIR="$dir" PICTROVE_CUPS_SOCKET="$sock"
# In the background, so that an interruption reaches the traps at once; the runner cleans up
# after itself on the signal it then gets.
"$@" &
runner_pid=$!
wait "$runner_pid"
rc=$?
runner_pid=""
kill "$watcher_pid" 2>/dev/null
wait "$watcher_pid" 2>/dev/null
exit $rc
