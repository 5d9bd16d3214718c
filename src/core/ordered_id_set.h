#pragma once

#include <QSet>
#include <QStringList>

namespace mirelo::core {

// A set of texts that remembers insertion order: the first occurrence wins, the oldest goes first.
class OrderedIdSet {
  public:
    OrderedIdSet() = default;
    explicit OrderedIdSet(const QStringList& ids);

    bool contains(const QString& id) const { return members_.contains(id); }
    void add(const QString& id);
    // Drops the oldest ids until at most `limit` remain.
    void keepNewest(qsizetype limit);
    const QStringList& toList() const { return order_; }
    qsizetype size() const { return order_.size(); }

    bool operator==(const OrderedIdSet& other) const { return order_ == other.order_; }

  private:
    QStringList order_;
    QSet<QString> members_;
};

}  // namespace mirelo::core
