#pragma once

#include <QString>

namespace mirelo::core {

// Where the parts of an installed program lie, found from the program's own folder: the private
// libraries (plug-ins), the data files (the report's fonts) and the desktop entry. A package
// unpacked into any folder finds them as an installed one does.
class ProgramLayout {
  public:
    explicit ProgramLayout(QString programFolder);
    // The layout around the program that runs.
    static ProgramLayout ofThisProgram();

    QString privateLibraryFolder() const;
    QString dataFolder() const;
    QString reportFontFolder() const;
    // True when the program lies in an installation: its desktop entry is where the installation
    // puts it, beside the data folder.
    bool isInstalled() const;

  private:
    QString fromProgram(const char* relative) const;

    QString programFolder_;
};

}  // namespace mirelo::core
