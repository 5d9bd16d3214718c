#pragma once

#include <QNetworkAccessManager>
#include <memory>

#include "clinic/http_exchange.h"

namespace mirelo::clinic {

// HttpExchange over Qt Network: one HTTP client; certificate checks stay on and redirects are
// never followed.
class QtHttpExchange final : public HttpExchange {
  public:
    QtHttpExchange();

    QCoro::Task<HttpAnswer> exchange(HttpCall call) override;

  private:
    struct LaterDeleter {
        void operator()(QObject* object) const;
    };

    std::unique_ptr<QNetworkAccessManager, LaterDeleter> client_;
};

}  // namespace mirelo::clinic
