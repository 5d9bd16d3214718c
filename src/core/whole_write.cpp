/*
 * Repeats partial writes until all bytes are taken; empty input succeeds without a write.
 */
#include "core/whole_write.h"

namespace mirelo::core {

bool writeWhole(QFileDevice& file, const QByteArray& bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        // Zero counts as failure too, or the loop could go on without progress.
        if (step <= 0) {
            return false;
        }
        written += step;
    }
    return true;
}

}  // namespace mirelo::core
