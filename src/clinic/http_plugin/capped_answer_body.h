#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkReply;

namespace mirelo::clinic {

// Takes in an answer's body as it arrives and gives up on the request once the body is, or says
// it will be, larger than `limit` bytes: memory stays bounded whatever the server sends. Lives
// as a child of the reply.
class CappedAnswerBody final : public QObject {
  public:
    CappedAnswerBody(QNetworkReply* reply, qint64 limit);

    bool exceeded() const { return exceeded_; }
    // The whole body; call once the reply has finished.
    QByteArray take();

  private:
    void _checkDeclaredLength();
    void _collect();
    void _giveUp();

    QNetworkReply* reply_;
    qint64 limit_;
    QByteArray bytes_;
    bool exceeded_ = false;
};

}  // namespace mirelo::clinic
