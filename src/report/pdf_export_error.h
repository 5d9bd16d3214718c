#pragma once

#include <QString>
#include <stdexcept>

namespace mirelo::report {

// The report could not be made: a font file is missing or unreadable, or the writer failed.
class PdfExportError : public std::runtime_error {
  public:
    explicit PdfExportError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace mirelo::report
