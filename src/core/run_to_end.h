#pragma once

#include <qcoro/qcorotask.h>

namespace mirelo::core {

// Runs the task to its end in a local event loop and hands on its failure, which a plain blocking
// wait would swallow and then wait forever. For programs without a window.
void runToEnd(QCoro::Task<> task);

}  // namespace mirelo::core
