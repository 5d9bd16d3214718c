#pragma once

#include <QString>
#include <stdexcept>

namespace mirelo::clinic {

// No usable HTTP answer: no route, refused connection, TLS refusal, no host, or the time limit.
// The text comes from the network layer and never holds the link token.
class ClinicNetworkException : public std::runtime_error {
  public:
    ClinicNetworkException(const QString& message, bool timedOut);
    bool timedOut() const { return timedOut_; }

  private:
    bool timedOut_;
};

// An answer whose bytes cannot be read as text in the charset it names.
class ClinicAnswerDecodingException : public std::runtime_error {
  public:
    explicit ClinicAnswerDecodingException(const QString& charset);
};

// The secret store failed for a reason other than being absent or too slow.
class SecureStorageException : public std::runtime_error {
  public:
    explicit SecureStorageException(const QString& message);
};

}  // namespace mirelo::clinic
