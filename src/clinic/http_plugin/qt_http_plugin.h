#pragma once

#include <QObject>

#include "clinic/http_exchange.h"

namespace mirelo::clinic {

// The plug-in that carries Qt Network into the program, loaded with the first clinic request.
class QtHttpPlugin final : public QObject, public HttpExchangeFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MIRELO_HTTP_EXCHANGE_FACTORY_IID)
    Q_INTERFACES(mirelo::clinic::HttpExchangeFactory)

  public:
    std::unique_ptr<HttpExchange> create() override;
};

}  // namespace mirelo::clinic
