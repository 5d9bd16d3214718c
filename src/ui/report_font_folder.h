#pragma once

#include <QString>
#include <QTemporaryDir>

namespace mirelo::ui {

// The PDF writer reads fonts from files: this puts the two bundled Roboto files in a private
// temporary folder for as long as the object lives.
class ReportFontFolder {
  public:
    ReportFontFolder();
    // Empty when the fonts could not be written out.
    QString path() const;

  private:
    QTemporaryDir dir_;
    bool ready_ = false;
};

}  // namespace mirelo::ui
