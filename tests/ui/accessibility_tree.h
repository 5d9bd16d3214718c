#pragma once

// Reading the accessibility tree as a screen reader does: from a window down through the
// interfaces' own children, never through the widgets.

#include <QAccessible>
#include <QList>
#include <functional>

namespace mirelo::test {

// Every interface under `root` (itself included) that `wanted` accepts, depth first.
inline QList<QAccessibleInterface*> findAccessible(
    QAccessibleInterface* root, const std::function<bool(QAccessibleInterface*)>& wanted,
    int depth = 0) {
    QList<QAccessibleInterface*> found;
    if (root == nullptr || depth > 60) {
        return found;
    }
    if (wanted(root)) {
        found.append(root);
    }
    for (int i = 0; i < root->childCount(); ++i) {
        found += findAccessible(root->child(i), wanted, depth + 1);
    }
    return found;
}

inline QList<QAccessibleInterface*> findAccessible(
    QObject* root, const std::function<bool(QAccessibleInterface*)>& wanted) {
    return findAccessible(QAccessible::queryAccessibleInterface(root), wanted);
}

}  // namespace mirelo::test
