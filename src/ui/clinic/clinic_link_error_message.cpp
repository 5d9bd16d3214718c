/*
 * Sorts a failed link attempt by exception type and looks up the matching text, with the general
 * "technical error" key set first as the answer for whatever has no clause of its own.
 */
#include "ui/clinic/clinic_link_error_message.h"

#include "core/clinic_exceptions.h"
#include "core/copy_text.h"

namespace mirelo::ui {

QString clinicLinkErrorMessage(const std::exception_ptr& failure, const core::CopyText& copy) {
    QString key = QStringLiteral("clinicTechnicalError");
    try {
        // Rethrowing a null pointer is undefined, so an empty `failure` skips the throw and keeps
        // the general key.
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const core::WordPressApiException&) {
        key = QStringLiteral("clinicLinkFailed");
    } catch (const core::ClinicLinkFailedException&) {
        key = QStringLiteral("clinicLinkFailed");
    } catch (const core::ClinicValidationException& refused) {
        // Here the exception brings the key, still not a text.
        key = refused.messageKey();
    } catch (const core::ClinicConsentRequiredException&) {
        key = QStringLiteral("clinicConsentRequired");
    } catch (...) {
        // Time-outs, the network, an unreadable answer, the secret store: all "try later".
    }
    return copy.t(key);
}

}  // namespace mirelo::ui
