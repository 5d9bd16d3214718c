/*
 * Answers every key with the one text held in memory and discards writes; a request for an
 * unreadable copy marks damage as found.
 */
#include "core/document_text_store.h"

namespace mirelo::core {

QCoro::Task<std::optional<StoredText>> DocumentTextStore::read(QString /*key*/) {
    co_return StoredText{.text = text_, .intact = true};
}

QCoro::Task<> DocumentTextStore::write(QString /*key*/, QString /*text*/) {
    co_return;
}

QCoro::Task<QString> DocumentTextStore::keepUnreadableCopy(QString /*key*/) {
    foundDamage_ = true;
    co_return QString();
}

}  // namespace mirelo::core
