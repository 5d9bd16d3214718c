/*
 * Keeps a list for order and a hash set for lookup in step; adding an id again does not make it
 * newer.
 */
#include "core/ordered_id_set.h"

namespace mirelo::core {

OrderedIdSet::OrderedIdSet(const QStringList& ids) {
    for (const QString& id : ids) {
        add(id);
    }
}

void OrderedIdSet::add(const QString& id) {
    if (!members_.contains(id)) {
        members_.insert(id);
        order_.append(id);
    }
}

void OrderedIdSet::keepNewest(qsizetype limit) {
    while (order_.size() > limit) {
        members_.remove(order_.takeFirst());
    }
}

}  // namespace mirelo::core
