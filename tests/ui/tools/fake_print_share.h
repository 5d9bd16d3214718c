#pragma once

#include <qcoro/qcorotimer.h>
#include <QList>
#include <chrono>
#include <stdexcept>

#include "ui/app_entry.h"

namespace mirelo::test {

// Stands in for the platform's save, print and share: remembers what it was handed and answers
// as told, after being held for as long as a test wants.
class FakePrintShare final : public ui::PrintShareService {
  public:
    enum class Answer { handedOn, cancelled, failed };

    QCoro::Task<bool> printPdf(ui::PdfHandOff document) override {
        printed.append(document);
        co_return co_await respond();
    }
    QCoro::Task<bool> sharePdf(ui::PdfHandOff document) override {
        shared.append(document);
        co_return co_await respond();
    }

    Answer answer = Answer::handedOn;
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
        co_return answer == Answer::handedOn;
    }
};

}  // namespace mirelo::test
