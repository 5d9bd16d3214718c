#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace mirelo::ui {

// The PDF writer reads fonts from files: an installed program has the two Roboto files in its data
// folder; otherwise this puts the two bundled ones in a private temporary folder, the first time
// they are asked for, for as long as the object lives.
class ReportFontFolder {
  public:
    // `installedFolder` is used when it holds both files.
    explicit ReportFontFolder(QString installedFolder = installedFontFolder());
    // Fonts read from `folder` as it is (a test's folder, with files missing or not).
    static ReportFontFolder at(QString folder);
    static QString installedFontFolder();

    // Empty when the fonts could not be written out.
    QString path();

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString installed_;
    QString path_;
    bool fixed_ = false;
};

}  // namespace mirelo::ui
