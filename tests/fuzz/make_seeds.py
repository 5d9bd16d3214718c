#!/usr/bin/env python3
"""Writes the seed corpus of the load fuzzer: real state documents, fresh, full, retention-size,
legacy and damaged. 'F' + bytes is a preferences.json file; 'D' + bytes is a state document
that the fuzzer wraps into one."""
import json
import os
import sys
from datetime import date, timedelta

KEY = "mirelo-quarn-data"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def task(id_, category, time, label=None, name=None, done=False, custom=True, **schedule):
    return {"id": id_, "category": category, "time": time, "labelKey": label,
            "customName": name, "completed": done,
            "completedAt": "2025-10-26T07:10:00.000" if done else "",
            "scheduleType": schedule.get("scheduleType", "daily"),
            "scheduleDate": schedule.get("scheduleDate", ""),
            "recurrenceValue": schedule.get("recurrenceValue", ""), "isCustom": custom}


DEFAULT_TASKS = [task("wake-up", "morning", "07:00", "taskWakeUp", custom=False),
                 task("prepare-day", "school_work", "08:00", "taskPrepareDay", custom=False),
                 task("movement-break", "afternoon", "15:00", "taskMovement", custom=False),
                 task("hygiene", "night", "21:00", "taskHygiene", custom=False)]

PROFILE = {"fullName": "Rita Sousa", "ageRange": "teen", "email": "rita@example.org",
           "gender": "female", "supportLevel": "low", "caregiverName": "Ana",
           "caregiverPhone": "+351 912 345 678", "contact": "", "emergencyContact": "112",
           "dateOfBirth": "2011-05-17", "allergies": "Amendoins", "medications": "",
           "medicalNotes": "Precisa de pausas.", "sensoryPreferences": "Música calma",
           "primaryGoal": "focus"}


def document(**fields):
    doc = {"localeCode": "pt", "welcomeCompleted": True, "privacyAccepted": True,
           "tasks": DEFAULT_TASKS, "history": [], "checkIns": [], "personalDetails": PROFILE,
           "selectedFeelingId": "good", "lastRoutineDate": "2025-10-26", "lastSosAt": "",
           "clinicBaseUrl": "https://clinica.orvane.example", "clinicPatientEmail": "",
           "clinicPatientId": None, "clinicConsentGranted": False, "shareFreeTextNotes": False,
           "clinicLastSyncAt": "", "syncQueue": [], "syncedEventIds": []}
    doc.update(fields)
    return doc


def dumps(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def file_of(doc_text):
    return dumps({KEY: doc_text}).encode("utf-8")


def check_in(day, note="", mood="good", status="synced"):
    return {"id": day.replace("-", "") + "0800", "createdAt": day + "T08:00:00.000",
            "moodId": mood, "energy": "medium", "stress": "low", "sleep": "sleepOk",
            "note": note, "syncStatus": status}


def history(day, total=4, done=3):
    return {"date": day, "totalTasks": total, "completedTasks": done,
            "completedTaskNames": ["Wake up gently and stretch"] * min(done, 1),
            "missedTaskNames": ["Go to sleep"] * min(total - done, 1)}


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    today = date(2025, 10, 27)
    days = [(today - timedelta(days=i)).isoformat() for i in range(400)]

    fresh = document(welcomeCompleted=False, privacyAccepted=False, personalDetails={
        k: v for k, v in {"fullName": "", "ageRange": "adult", "email": "", "gender": "male",
                          "supportLevel": "moderate", "caregiverName": "", "caregiverPhone": "",
                          "contact": "", "emergencyContact": "", "dateOfBirth": "",
                          "allergies": "", "medications": "", "medicalNotes": "",
                          "sensoryPreferences": "", "primaryGoal": "routine"}.items()},
        lastRoutineDate="2025-10-27")
    write("fresh", b"F" + file_of(dumps(fresh)))

    queue = [{"id": "checkin:2025-10-26", "type": "checkIn",
              "payload": {"client_event_id": "checkin:2025-10-26", "mood": "calm",
                          "note": "Dia bom 😊"},
              "createdAt": "2025-10-26T08:00:00.000", "status": "failed", "attempts": 2.7,
              "lastAttemptAt": "2025-10-26T09:00:00.000"},
             {"id": "routine:daily", "type": "routine", "payload": {"tasks": []},
              "createdAt": "2025-10-26T07:00:00.000", "status": "pending", "attempts": 0,
              "lastAttemptAt": ""}]
    full = document(
        localeCode="fr",
        tasks=DEFAULT_TASKS + [
            task("b", "morning", "07:30", name="Pequeno-almoço", done=True),
            task("bins", "night", "20:00", name="Lixo", scheduleType="weekly",
                 recurrenceValue="7"),
            task("rent", "afternoon", "18:00", name="Renda", scheduleType="monthly",
                 recurrenceValue="31"),
            task("dentist", "school_work", "10:00", name="Dentista",
                 scheduleType="specific_date", scheduleDate="2025-10-26")],
        history=[history(d) for d in days[1:8]],
        checkIns=[check_in(d, note="Olá \"amigo\"\n", status="pending") for d in days[1:4]],
        clinicPatientEmail="rita@example.org", clinicPatientId=42, clinicConsentGranted=True,
        shareFreeTextNotes=True, clinicLastSyncAt="2025-10-25T18:00:00.000", syncQueue=queue,
        syncedEventIds=["event:missed_routine:2025-10-20", "checkin:2025-10-19"])
    write("full", b"F" + file_of(dumps(full)))

    retention = document(history=[history(d) for d in days[1:95]],
                         checkIns=[{"createdAt": d + "T08:00:00.000"} for d in days[:370]])
    write("retention", b"D" + dumps(retention).encode("utf-8"))

    legacy = {"localeCode": "en", "welcomeCompleted": True, "privacyAccepted": True,
              "tasks": [task("t%d" % i, "dinner" if i % 3 else "lunch", "%02d:00" % (i % 24),
                             "taskSleep", custom=False) for i in range(19)],
              "personalDetails": {"fullName": "Old", "dateOfBirth": "2013-10-28",
                                  "primaryGoal": "school"},
              "lastRoutineDate": "2025-10-20", "clinicLinkToken": "legacy-token",
              "syncQueue": [{"id": ""}, 7, {"id": "event:x"}],
              "syncedEventIds": ["a", 5, "a"]}
    write("legacy", b"F" + file_of(dumps(legacy)))

    damaged_note = file_of(dumps(full)).replace("Olá".encode("utf-8"), b"Ol\xe9", 1)
    write("latin1-byte", b"F" + damaged_note)
    write("lone-surrogate", b"D" + dumps(full).replace("😊", "\\ud83d").encode("utf-8"))
    write("truncated", b"F" + file_of(dumps(full))[:700])
    write("wrong-type", b"D" + dumps(document(clinicPatientId="9")).encode("utf-8"))
    deep = {"a": None}
    for _ in range(90):
        deep = {"a": deep}
    write("deep-payload", b"D" + dumps(document(syncQueue=[
        {"id": "event:deep", "type": "event", "payload": deep}] + queue)).encode("utf-8"))
    write("huge-number", b"D" + dumps(full).replace('"clinicPatientId":42', '"clinicPatientId":1e999')
          .encode("utf-8"))
    write("inline-object", b"F" + dumps({KEY: full, "other": [1, {"x": "y"}]}).encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
