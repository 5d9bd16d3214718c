#pragma once

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>
#include <string>

class QWidget;

namespace mirelo::ui {

// A finished PDF on its way to the platform, with what the platform's dialogs need.
struct PdfHandOff {
    // Any widget of the window the dialogs belong to; it may go away while they are open.
    QWidget* context = nullptr;
    // The language of the service's own texts.
    QString localeCode;
    QByteArray pdf;
    QString fileName;
    // Where the app keeps its own settings (the folder last saved to); empty: nothing is kept.
    QString settingsFolder;
    // Told the whole path after the file was saved.
    std::function<void(const QString& path)> saved;
};

// The hand-off could not be done, for a reason the person can act on: `messageKey` names the
// catalogue text that says which.
class HandOffError : public std::runtime_error {
  public:
    HandOffError(const QString& messageKey, const std::string& detail)
        : std::runtime_error(detail), messageKey(messageKey) {}
    QString messageKey;
};

// Hands finished PDF bytes to the platform. Each operation completes true when the document was
// handed on, false when the person cancelled, and throws when it could not be done.
class PrintShareService {
  public:
    virtual ~PrintShareService() = default;
    // Saves the exact bytes to a file the person picks, or prints them, as the person chooses.
    virtual QCoro::Task<bool> printPdf(PdfHandOff document) = 0;
    // Hands the file to the desktop (its PDF viewer, then mail or chat).
    virtual QCoro::Task<bool> sharePdf(PdfHandOff document) = 0;
};

}  // namespace mirelo::ui
