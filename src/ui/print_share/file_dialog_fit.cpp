/*
 * Picks a size for the dialog that stays within the screen, then finds its file list and splitter
 * by the object names Qt's own dialog gives them; where no such child is found, that step is
 * skipped.
 */
#include "ui/print_share/file_dialog_fit.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

namespace mirelo::ui {
namespace {

constexpr QSize kPreferredSize(900, 600);
constexpr int kPlacesWidth = 170;

}  // namespace

void fitFileDialog(QFileDialog& dialog) {
    QSize size = kPreferredSize;
    if (const QScreen* screen = dialog.screen()) {
        // A screen with 1000 by 600 available caps the size at 900 by 540; the dialog's minimum
        // size hint can still raise it afterwards.
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    }
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        // Never cut short: a list wider than its view scrolls sideways instead.
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setStretchLastSection(true);
    }
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"))) {
        splitter->setSizes({kPlacesWidth, size.width() - kPlacesWidth});
    }
}

}  // namespace mirelo::ui
