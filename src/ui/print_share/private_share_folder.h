#pragma once

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace mirelo::ui {

// The folder of this run that shared reports are written to: only this user can open it, and it
// goes, with every file in it, when this object does. A folder that a run which ended abruptly
// left behind is removed the next time one is made.
class PrivateShareFolder {
  public:
    static constexpr const char* kNamePrefix = "mirelo-share-";

    // Made inside `parentFolder`, the system's temporary folder when empty.
    explicit PrivateShareFolder(QString parentFolder);
    ~PrivateShareFolder();
    PrivateShareFolder(const PrivateShareFolder&) = delete;
    PrivateShareFolder& operator=(const PrivateShareFolder&) = delete;

    // A new, empty, user-only folder for one share; throws when none can be made.
    QString newShareFolder();
    // Empty until the first share.
    QString path() const;

  private:
    void _removeLeftovers() const;
    void _make();

    QString parentFolder_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QLockFile> owner_;
    int shares_ = 0;
};

}  // namespace mirelo::ui
