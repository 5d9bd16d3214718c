#pragma once

class QFileDialog;

namespace mirelo::ui {

// Sizes Qt's own file dialog for the app's larger type: room for the list and the places beside
// it, each column of the file list as wide as its contents, the last one taking what is left.
// A desktop's native dialog, where one is used, keeps its own layout.
void fitFileDialog(QFileDialog& dialog);

}  // namespace mirelo::ui
