/*
 * Gathers a reply's body under a byte limit, checking the declared length when headers arrive and
 * the real size at each read. Both checks end in one give-up step, which drops the bytes and
 * queues an abort.
 */
#include "clinic/http_plugin/capped_answer_body.h"

#include <QNetworkReply>
#include <utility>

namespace mirelo::clinic {

CappedAnswerBody::CappedAnswerBody(QNetworkReply* reply, qint64 limit)
    : QObject(reply), reply_(reply), limit_(limit) {
    // Qt would otherwise keep everything that arrived until it is read.
    reply->setReadBufferSize(limit + 1);
    connect(reply, &QNetworkReply::metaDataChanged, this, &CappedAnswerBody::_checkDeclaredLength);
    connect(reply, &QNetworkReply::readyRead, this, &CappedAnswerBody::_collect);
}

void CappedAnswerBody::_checkDeclaredLength() {
    bool known = false;
    const qint64 declared = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // Without a readable length the count in _collect decides alone. With a limit of 1000, a
    // declared 1000 passes and 1001 gives up.
    if (known && declared > limit_) {
        _giveUp();
    }
}

void CappedAnswerBody::_collect() {
    if (exceeded_) {
        return;
    }
    bytes_ += reply_->readAll();
    if (bytes_.size() > limit_) {
        _giveUp();
    }
}

void CappedAnswerBody::_giveUp() {
    if (exceeded_) {
        return;
    }
    exceeded_ = true;
    bytes_.clear();
    bytes_.squeeze();
    // Off the reply's own signal, as its other aborts are.
    QMetaObject::invokeMethod(
        reply_,
        [reply = reply_] {
            if (!reply->isFinished()) {
                reply->abort();
            }
        },
        Qt::QueuedConnection);
}

QByteArray CappedAnswerBody::take() {
    // Reads what is still in the reply's buffer; this can itself cross the limit, so exceeded_ is
    // tested afterwards.
    _collect();
    return exceeded_ ? QByteArray() : std::exchange(bytes_, QByteArray());
}

}  // namespace mirelo::clinic
