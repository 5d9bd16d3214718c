/*
 * Reads the clinic's answers to the status and link requests from JSON, field by field, into plain
 * values.
 */
#include "core/clinic_link_models.h"

namespace mirelo::core {
namespace {

// True only for the JSON boolean true; any other value is simply not true.
bool strictlyTrue(const Json& object, const char* key) {
    const Json* value = findPresent(object, key);
    // The type is tested before get<bool>, which would throw for another type; so 1 or "true"
    // gives false.
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

}  // namespace

ClinicLinkStatus ClinicLinkStatus::fromJson(const Json& object) {
    ClinicLinkStatus status;
    status.linked = strictlyTrue(object, "linked");
    status.patientId = readTruncatedNumber(object, "patient_id");
    // Passing the field's own value as the fallback keeps the struct's default in force.
    status.patientName = readText(object, "patient_name", status.patientName);
    status.patientEmail = readText(object, "patient_email");
    status.clinic = readText(object, "clinic", status.clinic);
    status.status = readText(object, "status", status.status);
    return status;
}

ClinicLinkResult ClinicLinkResult::fromJson(const Json& object) {
    ClinicLinkResult result;
    result.success = strictlyTrue(object, "success");
    result.token = readText(object, "token");
    result.patientId = readTruncatedNumber(object, "patient_id");
    // Checked for type though not kept.
    readOptionalText(object, "patient_name");
    readOptionalText(object, "status");
    readTruncatedNumber(object, "link_id");
    return result;
}

}  // namespace mirelo::core
