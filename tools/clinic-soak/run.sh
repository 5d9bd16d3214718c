#!/usr/bin/env bash
# The real program against a clinic server that holds its answers: many starts in a row, each
# left running past two request time-outs and then closed by its window's close button. Fails
# when a start does not end with exit code 0 or the upload queue loses or doubles an item.
#
# Usage: tools/clinic-soak/run.sh [BUILD_DIR]
#   STARTS=20        starts per phase
#   RUN_SECONDS=35   how long each start runs (the request limit is 15 s)
#   DELAY=60         how long the server holds an answer
#   PHASES="all-late uploads-late"
# Phase "all-late": every answer, the link check included, is held.
# Phase "uploads-late": the link check is answered at once, so the uploads time out one by one.
# Needs Xvfb, dbus-run-session and gnome-keyring-daemon (the token stays in a throw-away keyring
# for all the starts); it talks to 127.0.0.1 only.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "${1:-$here/../../build}" && pwd)
program=$build_dir/src/host/mirelo_apk
starts=${STARTS:-20}
run_seconds=${RUN_SECONDS:-35}
delay=${DELAY:-60}
phases=${PHASES:-all-late uploads-late}

if [[ -z "${MIRELO_SOAK_INSIDE:-}" ]]; then
    [[ -x "$program" ]] || { echo "no program at $program: build it first" >&2; exit 2; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
    export XDG_RUNTIME_DIR=$work/runtime MIRELO_SOAK_INSIDE=$work
    unset DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP DESKTOP_SESSION
    exec xvfb-run -a -s "-screen 0 1400x800x24" dbus-run-session -- bash -c '
        printf %s "mirelo-soak-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
        exec bash "$0" "$1"' "$0" "$build_dir"
fi

work=$MIRELO_SOAK_INSIDE
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
export MIRELO_CLINIC_BASE_URL=http://127.0.0.1:$port QT_QPA_PLATFORM=xcb
failures=0

# A linked state with five items queued: three events, a check-in and the routine. The old-style
# token in the document moves into the keyring at the first start.
write_document() {
    python3 - "$1" <<'PY'
import json, sys, datetime
today = datetime.date.today().isoformat()
def item(id, type, payload, minute):
    return {"id": id, "type": type, "payload": payload, "createdAt": f"{today}T08:0{minute}:00",
            "status": "pending", "attempts": 0, "lastAttemptAt": ""}
events = [item(f"event:calm_step_used:{n}", "event",
               {"client_event_id": f"event:calm_step_used:{n}", "event_type": "calm_step_used",
                "event_data": {}}, n) for n in (5, 4, 3)]
checkin = item(f"checkin:{today}", "checkIn",
               {"client_checkin_id": f"checkin:{today}", "checkin_date": today, "mood": "calm",
                "energy": "low", "stress": "medium", "sleep": "bad", "note": ""}, 2)
routine = item("routine:current", "routine",
               {"routine_title": "Rotina diária", "routine_data": {}, "is_active": True}, 1)
document = {
    "localeCode": "en", "welcomeCompleted": True, "privacyAccepted": True,
    "lastRoutineDate": today, "clinicPatientEmail": "ana@clinic.pt", "clinicPatientId": 41,
    "clinicConsentGranted": True, "clinicLinkToken": "tok-soak",
    "checkIns": [{"id": "c-1", "createdAt": f"{today}T08:02:00", "moodId": "calm",
                  "energy": "low", "stress": "medium", "sleep": "sleepBad", "note": "",
                  "syncStatus": "pending"}],
    "syncQueue": events + [checkin, routine],
}
json.dump({"mirelo-quarn-data": json.dumps(document)}, open(sys.argv[1], "w"))
PY
}

# Prints "ids attempts" of the saved queue: the ids sorted, and the attempts added up.
queue_of() {
    python3 - "$1" <<'PY'
import json, sys
document = json.loads(json.load(open(sys.argv[1]))["mirelo-quarn-data"])
queue = document.get("syncQueue", [])
print(",".join(sorted(item["id"] for item in queue)), sum(item["attempts"] for item in queue))
PY
}

run_phase() {
    local phase=$1 server_flags=$2
    local data=$work/data-$phase log=$work/requests-$phase.log
    mkdir -p "$data"
    : >"$log"
    write_document "$data/preferences.json"
    python3 "$here/delaying_clinic_server.py" "$port" "$delay" $server_flags --log "$log" &
    local server=$!
    sleep 1
    local expected_ids expected_attempts ids attempts
    read -r expected_ids expected_attempts < <(queue_of "$data/preferences.json")
    for start in $(seq 1 "$starts"); do
        local before
        before=$(wc -l <"$log")
        "$program" --data-dir "$data" >"$work/out-$phase-$start.txt" 2>&1 &
        local app=$! alive=1
        for _ in $(seq 1 "$run_seconds"); do
            sleep 1
            kill -0 "$app" 2>/dev/null || { alive=0; break; }
        done
        local status=0
        if ((alive)); then
            python3 "$here/close_window.py" mirelo_apk || true
            for _ in $(seq 1 20); do
                kill -0 "$app" 2>/dev/null || break
                sleep 0.5
            done
            if kill -0 "$app" 2>/dev/null; then
                kill -KILL "$app"
                echo "$phase start $start: did not close within 10 s" >&2
                failures=$((failures + 1))
            fi
        else
            echo "$phase start $start: ended by itself before it was closed" >&2
            failures=$((failures + 1))
        fi
        wait "$app" || status=$?
        read -r ids attempts < <(queue_of "$data/preferences.json")
        local requests=$(($(wc -l <"$log") - before))
        printf '%s start %2d: exit %d, %d requests, queue [%s], attempts %d\n' \
            "$phase" "$start" "$status" "$requests" "$ids" "$attempts"
        if ((status != 0)); then
            echo "  FAILED: exit status $status" >&2
            sed 's/^/  | /' "$work/out-$phase-$start.txt" >&2
            failures=$((failures + 1))
        fi
        if [[ "$ids" != "$expected_ids" ]]; then
            echo "  FAILED: the queue changed (expected [$expected_ids])" >&2
            failures=$((failures + 1))
        fi
        if ((attempts < expected_attempts)); then
            echo "  FAILED: attempts went down" >&2
            failures=$((failures + 1))
        fi
        expected_attempts=$attempts
    done
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
}

count=0
for phase in $phases; do
    case "$phase" in
    all-late) run_phase all-late "" ;;
    uploads-late) run_phase uploads-late --fast-me ;;
    *) echo "unknown phase $phase" >&2; exit 2 ;;
    esac
    count=$((count + starts))
done
if ((failures)); then
    echo "clinic soak: $failures failures" >&2
    exit 1
fi
echo "clinic soak: $count starts, none crashed, the queue kept every item once"
