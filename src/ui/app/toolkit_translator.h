#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace mirelo::ui {

// Makes the toolkit's own texts (dialog buttons, pickers, context menus) speak the app's
// language through the system's qtbase catalogues. Installed while this object lives.
class ToolkitTranslator {
  public:
    explicit ToolkitTranslator(QStringList folders = defaultFolders());
    ~ToolkitTranslator();
    ToolkitTranslator(const ToolkitTranslator&) = delete;
    ToolkitTranslator& operator=(const ToolkitTranslator&) = delete;

    // False when no catalogue was found; the toolkit then speaks English.
    bool apply(const QLocale& locale);

    // "qtbase_pt_BR" for Portuguese (no European Portuguese catalogue is shipped), else
    // "qtbase_" and the language code; empty for English, the toolkit's own language.
    static QString catalogueName(const QLocale& locale);
    static QStringList defaultFolders();

  private:
    void uninstall();

    QStringList folders_;
    QTranslator translator_;
    bool installed_ = false;
    QString currentCatalogue_;
};

}  // namespace mirelo::ui
