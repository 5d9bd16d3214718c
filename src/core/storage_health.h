#pragma once

namespace mirelo::core {

// Whether what the person does reaches the disk; anything but Ok is shown as a lasting notice.
enum class StorageHealth {
    Ok,          // saves reach the disk
    SaveFailed,  // the last save failed (folder not writable, disk full); cleared by the next save
                 // that succeeds
    MemoryOnly,  // no preferences store could be opened: nothing survives this run
    ReadFailed,  // the saved file exists but could not be read: it is left untouched and nothing is
                 // saved this run
    CopyFailed,  // data that could not be read could not be set aside: the file is left untouched
                 // and nothing is saved this run
    TooLarge,    // the saved data is larger than the app is built to open: it is left untouched
                 // and nothing is saved this run
};

}  // namespace mirelo::core
