#pragma once

#include <qcoro/qcorotask.h>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <chrono>
#include <optional>

namespace mirelo::clinic {

// Listens for the end of one Secret Service prompt: its Completed(dismissed, result) signal.
// Made before the prompt is shown, so an end that comes quickly is not missed.
class SecretServicePrompt final : public QObject {
    Q_OBJECT

  public:
    struct Outcome {
        bool dismissed = false;
        QDBusVariant result;
    };

    SecretServicePrompt(QDBusConnection bus, QDBusObjectPath path);
    ~SecretServicePrompt() override;
    SecretServicePrompt(const SecretServicePrompt&) = delete;
    SecretServicePrompt& operator=(const SecretServicePrompt&) = delete;

    bool listening() const { return listening_; }
    // The prompt's end, or none when `limit` passed first.
    QCoro::Task<std::optional<Outcome>> ended(std::chrono::milliseconds limit);

  signals:
    void completed();

  private slots:
    void _onCompleted(bool dismissed, const QDBusVariant& result);

  private:
    QDBusConnection bus_;
    QDBusObjectPath path_;
    bool listening_ = false;
    std::optional<Outcome> outcome_;
};

}  // namespace mirelo::clinic
