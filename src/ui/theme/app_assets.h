#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace mirelo::ui {

enum class IconVariant { outlined, filled };

// The app's pictures and icons, read from one asset folder: the bundled resources by default,
// another folder when a test wants one with files missing. Missing files give null images and
// icons; callers show their fall-back.
class AppAssets {
  public:
    static constexpr const char* kBundledRoot = ":/assets";
    static constexpr const char* kLogoPath = "images/mirelo-logo.png";

    explicit AppAssets(QString root = QString::fromLatin1(kBundledRoot));

    QString filePath(const QString& relativePath) const;
    QPixmap image(const QString& relativePath) const;
    QPixmap logo() const { return image(QString::fromLatin1(kLogoPath)); }
    // An image by its asset name as the core gives it ("assets/images/..."): the name already
    // carries the bundle's folder, which the root stands for.
    QPixmap assetImage(const QString& assetName) const;

    // A Material Symbols icon by name, tinted `color`.
    QIcon icon(const QString& name, QRgb color, IconVariant variant = IconVariant::outlined) const;
    // Outlined in `offColor` when off, filled in `onColor` when on (a checked button).
    QIcon toggleIcon(const QString& name, QRgb offColor, QRgb onColor) const;

  private:
    QByteArray iconSource(const QString& name, IconVariant variant) const;

    QString root_;
};

}  // namespace mirelo::ui
