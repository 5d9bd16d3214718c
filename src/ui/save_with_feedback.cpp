/*
 * Wraps one state operation in the feedback a screen gives: busy controls on, the operation
 * awaited, a failure caught, logged and turned into text, busy controls off, then `finished`. The
 * failure travels as an exception_ptr, so each helper rethrows it to learn its type. The state is
 * used after the wait and must outlive it; the page and the button are guarded pointers that may
 * have turned null by then.
 */
#include "ui/save_with_feedback.h"

#include "core/app_state.h"
#include "core/clinic_exceptions.h"
#include "core/copy_text.h"
#include "core/detached_task.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

// An answer to what the person asked for, not a fault: told, never logged.
bool isRefusal(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const core::AppActionException&) {
        return true;
    } catch (const core::ClinicValidationException&) {
        return true;
    } catch (const core::ClinicConsentRequiredException&) {
        return true;
    } catch (...) {
        return false;
    }
}

void logFailure(const char* where, const std::exception_ptr& failure) {
    if (isRefusal(failure)) {
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        core::reportDetachedFailure(where, &error);
    } catch (...) {
        core::reportDetachedFailure(where, nullptr);
    }
}

void showBusy(const SaveFeedback& feedback, bool busy) {
    if (feedback.button != nullptr) {
        feedback.button->setBusy(busy);
    }
    if (feedback.showBusy) {
        feedback.showBusy(busy);
    }
}

QString outcomeText(const SaveFeedback& feedback, const std::exception_ptr& failure,
                    const core::CopyText& lookup) {
    if (failure) {
        return feedback.failureText ? feedback.failureText(failure, lookup)
                                    : saveFailureText(failure, lookup);
    }
    return feedback.doneKey.isEmpty() ? QString() : lookup.t(feedback.doneKey);
}

}  // namespace

QCoro::Task<bool> saveWithFeedback(core::AppState& state, StateOperation start,
                                   SaveFeedback feedback) {
    // A press on a button that is still busy returns false before `start` is called, so nothing
    // runs twice and `finished` is not called for it. Without a button, overlapping calls are the
    // caller's to prevent.
    if (feedback.page == nullptr || (feedback.button != nullptr && feedback.button->isBusy())) {
        co_return false;
    }
    showBusy(feedback, true);
    std::exception_ptr failure;
    try {
        co_await start();
    } catch (...) {
        // Kept instead of handled here, so that success and failure share the steps below and the
        // result is simply whether this is null.
        failure = std::current_exception();
    }
    if (failure) {
        logFailure(feedback.where, failure);
    }
    // The page may be gone when the save comes back; the state is not.
    if (feedback.page == nullptr) {
        co_return !failure;
    }
    showBusy(feedback, false);
    QString text;
    try {
        text = outcomeText(feedback, failure, state.copy());
    } catch (...) {
        // A text that cannot be made leaves `text` empty: no message shows, but `finished` still
        // runs and the result still tells how the save went.
        logFailure(feedback.where, std::current_exception());
    }
    if (!text.isEmpty()) {
        tellIfShown(feedback.page, text);
    }
    if (feedback.finished) {
        feedback.finished(!failure);
    }
    co_return !failure;
}

void startSaveWithFeedback(core::AppState& state, StateOperation start, SaveFeedback feedback) {
    // Taken out first, because `feedback` is moved away within the call that also needs the name.
    const char* where = feedback.where;
    core::startDetached(saveWithFeedback(state, std::move(start), std::move(feedback)), where);
}

void tellIfShown(QWidget* page, const QString& text) {
    if (page != nullptr && page->isVisible()) {
        showAppSnack(page, text);
    }
}

QString saveFailureText(const std::exception_ptr& failure, const core::CopyText& lookup) {
    // A null failure falls through to the general text, as does whatever is not an
    // AppActionException.
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const core::AppActionException& refusal) {
        return lookup.t(refusal.messageKey());
    } catch (...) {
    }
    return lookup.t(QStringLiteral("saveFailed"));
}

}  // namespace mirelo::ui
