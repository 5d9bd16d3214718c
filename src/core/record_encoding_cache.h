#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "core/nested_json_text.h"

namespace mirelo::core {

// What each record of one list encoded to at the last save, so that a save encodes only the
// records that changed. A record is taken from here only when it equals, field by field, the one
// that was encoded; `KeyOf` only finds the candidate when records move in the list.
template <typename Record, auto KeyOf, auto Same>
class RecordEncodingCache {
  public:
    // Appends `[record,record,...]` to `out`.
    void appendArray(NestedJsonText& out, const QList<Record>& records) {
        // The list kept here shares its storage with the state's until the state changes it:
        // any change detaches the state's copy first, so the same storage means the same records.
        if (!array_.isNull() && records.size() == records_.size() &&
            records.constData() == records_.constData()) {
            out.appendEncoded(array_);
            return;
        }
        const qsizetype start = out.bytes().size();
        QList<QByteArray> encoded;
        encoded.reserve(records.size());
        QHash<QString, qsizetype> byKey;
        out.bytes().append('[');
        for (qsizetype index = 0; index < records.size(); ++index) {
            const Record& record = records.at(index);
            if (index > 0) {
                out.bytes().append(',');
            }
            encoded.append(encodingOf(record, index, byKey));
            out.appendEncoded(encoded.constLast());
        }
        out.bytes().append(']');
        records_ = records;
        encoded_ = std::move(encoded);
        array_ = out.bytes().sliced(start);
    }

  private:
    QByteArray encodingOf(const Record& record, qsizetype index,
                          QHash<QString, qsizetype>& byKey) const {
        if (index < records_.size() && Same(records_.at(index), record)) {
            return encoded_.at(index);
        }
        if (byKey.isEmpty()) {
            byKey.reserve(records_.size());
            for (qsizetype previous = 0; previous < records_.size(); ++previous) {
                byKey.insert(KeyOf(records_.at(previous)), previous);
            }
        }
        const auto found = byKey.constFind(KeyOf(record));
        if (found != byKey.constEnd() && Same(records_.at(*found), record)) {
            return encoded_.at(*found);
        }
        NestedJsonText fresh;
        fresh.appendValue(record.toJson());
        return fresh.bytes();
    }

    QList<Record> records_;
    QList<QByteArray> encoded_;
    // The whole array as last appended.
    QByteArray array_;
};

}  // namespace mirelo::core
