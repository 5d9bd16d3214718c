#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace mirelo::ui {

// The PDF writer reads fonts from files: this puts the two bundled Roboto files in a private
// temporary folder, the first time they are asked for, for as long as the object lives.
class ReportFontFolder {
  public:
    ReportFontFolder() = default;
    // Fonts read from `folder` as it is (a test's folder, with files missing or not).
    static ReportFontFolder at(QString folder);

    // Empty when the fonts could not be written out.
    QString path();

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
    bool fixed_ = false;
};

}  // namespace mirelo::ui
