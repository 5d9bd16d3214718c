#pragma once

#include <qcoro/qcorotimer.h>
#include <QList>
#include <chrono>
#include <stdexcept>

#include "ui/print_share/print_share_service.h"

namespace mirelo::test {

// Stands in for the platform's save, print and share: remembers what it was handed and answers
// as told, after being held for as long as a test wants.
class FakePrintShare final : public ui::PrintShareService {
  public:
    // saved: saved as `savedPath`; refused: the folder could not be written.
    enum class Answer { handedOn, cancelled, failed, saved, refused };

    QCoro::Task<bool> printPdf(ui::PdfHandOff document) override {
        printed.append(document);
        const bool handedOn = co_await respond();
        if (answer == Answer::saved && document.saved) {
            document.saved(savedPath);
        }
        co_return handedOn;
    }
    QCoro::Task<bool> sharePdf(ui::PdfHandOff document) override {
        shared.append(document);
        co_return co_await respond();
    }

    Answer answer = Answer::handedOn;
    QString savedPath;
    bool holding = false;
    QList<ui::PdfHandOff> printed;
    QList<ui::PdfHandOff> shared;

  private:
    QCoro::Task<bool> respond() {
        while (holding) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        }
        if (answer == Answer::failed) {
            // What a real failure's text may look like: English, with a temporary path.
            throw std::runtime_error("/tmp/mirelo-share-x1/1: No space left on device");
        }
        if (answer == Answer::refused) {
            throw ui::HandOffError(QStringLiteral("pdfSaveNoPermission"),
                                   "/tmp/x/report.pdf: Permission denied");
        }
        co_return answer == Answer::handedOn || answer == Answer::saved;
    }
};

}  // namespace mirelo::test
