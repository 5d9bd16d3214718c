// The floor of the start-up and idle figures: an empty Qt Widgets window of the app's size,
// started and shown the way the app is.
#include <QApplication>
#include <QWidget>

#include "host/host_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare_window"));
    window.resize(mirelo::host::HostWindow::kSize);
    window.show();
    return QApplication::exec();
}
