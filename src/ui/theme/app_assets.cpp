/*
 * Finds images and icons below one root folder and turns SVG sources into tinted icons. Files are
 * read again at each call, and one that cannot be read gives an empty result, not an error.
 */
#include "ui/theme/app_assets.h"

#include <QDir>
#include <QFile>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/tinted_svg_icon_engine.h"

namespace mirelo::ui {

AppAssets::AppAssets(QString root) : root_(std::move(root)) {}

QString AppAssets::filePath(const QString& relativePath) const {
    return root_ + QLatin1Char('/') + relativePath;
}

// A failed load leaves the pixmap null, which callers can test with isNull().
QPixmap AppAssets::image(const QString& relativePath) const {
    QPixmap pixmap;
    pixmap.load(filePath(relativePath));
    return pixmap;
}

QPixmap AppAssets::assetImage(const QString& assetName) const {
    static const QString folder = QStringLiteral("assets/");
    return image(assetName.startsWith(folder) ? assetName.mid(folder.size()) : assetName);
}

QByteArray AppAssets::iconSource(const QString& name, IconVariant variant) const {
    const QString folder = variant == IconVariant::filled ? QStringLiteral("icons/filled/")
                                                          : QStringLiteral("icons/outlined/");
    QFile file(filePath(folder + name + QStringLiteral(".svg")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QIcon AppAssets::icon(const QString& name, QRgb color, IconVariant variant) const {
    const QByteArray source = iconSource(name, variant);
    if (source.isEmpty()) {
        return {};
    }
    // QIcon takes ownership of the engine.
    return QIcon(new TintedSvgIconEngine({source, themeColor(color)}, {}));
}

QIcon AppAssets::toggleIcon(const QString& name, QRgb offColor, QRgb onColor) const {
    const QByteArray outlined = iconSource(name, IconVariant::outlined);
    if (outlined.isEmpty()) {
        return {};
    }
    QByteArray filled = iconSource(name, IconVariant::filled);
    // Without a filled drawing both states share the outlined one and differ only in colour.
    if (filled.isEmpty()) {
        filled = outlined;
    }
    return QIcon(
        new TintedSvgIconEngine({outlined, themeColor(offColor)}, {filled, themeColor(onColor)}));
}

}  // namespace mirelo::ui
