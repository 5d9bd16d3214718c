#pragma once

#include <QMetaObject>
#include <functional>

#include "core/copy_text.h"

class QObject;

namespace mirelo::core {

// The texts in the language the person chose, for parts that need nothing else of the state.
class LanguageTexts {
  public:
    virtual CopyText copy() const = 0;
    // Runs `refresh` in `context` whenever the language may have changed, while `context` lives.
    virtual QMetaObject::Connection whenLanguageMayChange(const QObject* context,
                                                          std::function<void()> refresh) const = 0;

  protected:
    LanguageTexts() = default;
    LanguageTexts(const LanguageTexts&) = default;
    LanguageTexts& operator=(const LanguageTexts&) = default;
    ~LanguageTexts() = default;
};

}  // namespace mirelo::core
