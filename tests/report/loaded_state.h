/*
 * Builds input for the report tests: a state that has loaded a given document at a given moment,
 * and the JSON of a single check-in.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>

#include "core/json_support.h"
#include "support/state_parts.h"
#include "support/task_json.h"

namespace mirelo::report::test {

// A state loaded from a stored document at a fixed moment.
struct LoadedState : mirelo::test::StateParts {
    // The base takes the moment in microseconds. The document has to be stored first, or the load
    // would not find it.
    LoadedState(const core::Json& document, const QDateTime& now)
        : StateParts(now.toMSecsSinceEpoch() * 1000) {
        storeDocument(document);
        loadState();
    }
};

inline core::Json checkInJson(const QDateTime& at, const char* mood, const char* energy,
                              const char* stress, const char* sleep, const char* note = "") {
    core::Json checkIn = core::Json::object();
    checkIn["id"] = at.toString(Qt::ISODate).toStdString();
    // Keeps the milliseconds, which Qt::ISODate leaves out of the id.
    checkIn["createdAt"] = at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    checkIn["moodId"] = mood;
    checkIn["energy"] = energy;
    checkIn["stress"] = stress;
    checkIn["sleep"] = sleep;
    checkIn["note"] = note;
    return checkIn;
}

}  // namespace mirelo::report::test
