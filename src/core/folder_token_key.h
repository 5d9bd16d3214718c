#pragma once

#include <QString>
#include <optional>

namespace mirelo::core {

// Which secret-store entry holds the clinic token of one data folder. A token belongs to the
// folder that linked it: the default folder keeps the original entry, so a link made before
// folders had entries of their own keeps working; any other folder adds an id of its own, kept
// in a small file beside its data and never in the state document.
class FolderTokenKey {
  public:
    static constexpr const char* kBaseKey = "hwyvfq_wbcprh_hwcj_zjiim";
    static constexpr const char* kIdFileName = "clinic-link-id";

    // The entry of the default data folder.
    FolderTokenKey() = default;
    // The entry of `dataDir`, a folder other than the default one.
    explicit FolderTokenKey(QString dataDir);
    // The default folder's entry when `dataDir` is the default folder, else the folder's own.
    static FolderTokenKey forFolder(const QString& dataDir, const QString& defaultDataDir);

    // The entry when the folder has one; none when it never kept a token.
    std::optional<QString> existing() const;
    // The entry, giving the folder its id first when it has none. Throws std::runtime_error when
    // the id cannot be kept.
    QString ensure() const;

    bool isDefaultFolder() const { return dataDir_.isEmpty(); }

  private:
    std::optional<QString> _readId() const;
    QString _idFile() const;

    QString dataDir_;  // empty: the default folder
};

}  // namespace mirelo::core
