/*
 * Compares a file with bytes in memory, piece by piece, and stops at the first difference. The
 * size is checked first, so a file of another length is rejected without reading its content.
 * POSIX systems use raw descriptors and Windows uses QFile, with the same loop in both.
 */
#include "core/file_holds_exactly.h"

#include <QFile>
#include <cstring>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace mirelo::core {
namespace {

// Small enough to stay in the processor's cache between the read and the comparison, large
// enough that a document of a year's use takes one read.
constexpr qsizetype kPieceSize = qsizetype{256} * 1024;

#ifndef _WIN32

bool sameBytesFrom(int descriptor, const QByteArray& bytes) {
    struct stat info {};
    // Asking the open descriptor, not the path, describes the very file about to be read, even if
    // the path is replaced meanwhile.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != bytes.size()) {
        return false;
    }
    // Kept per thread, so repeated calls reuse one buffer without sharing it between threads.
    static thread_local std::vector<char> piece(kPieceSize);
    qsizetype compared = 0;
    while (compared < bytes.size()) {
        const ssize_t step = ::read(descriptor, piece.data(), piece.size());
        // A signal interrupted the read before any data arrived; that is no difference, so try
        // again.
        if (step < 0 && errno == EINTR) {
            continue;
        }
        // The length test must come before memcmp: a file that grew could deliver more than is
        // left of `bytes`, and the comparison would run past its end. A step of 0 means the file
        // ended early.
        if (step <= 0 || step > bytes.size() - compared ||
            std::memcmp(piece.data(), bytes.constData() + compared, step) != 0) {
            return false;
        }
        compared += step;
    }
    return true;
}

#endif

}  // namespace

bool fileHoldsExactly(const QString& path, const QByteArray& bytes) {
#ifndef _WIN32
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool same = sameBytesFrom(descriptor, bytes);
    ::close(descriptor);
    return same;
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size()) {
        return false;
    }
    std::vector<char> piece(kPieceSize);
    qsizetype compared = 0;
    while (compared < bytes.size()) {
        const qint64 step = file.read(piece.data(), piece.size());
        if (step <= 0 || step > bytes.size() - compared ||
            std::memcmp(piece.data(), bytes.constData() + compared, step) != 0) {
            return false;
        }
        compared += step;
    }
    // Catches a file that gained bytes after its size was checked.
    return file.atEnd();
#endif
}

}  // namespace mirelo::core
