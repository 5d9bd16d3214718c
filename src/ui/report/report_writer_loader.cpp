#include "ui/report/report_writer_loader.h"

#include <QPluginLoader>
#include <QStringList>

#include "core/load_on_first_use.h"
#include "report/progress_report_writer.h"

namespace mirelo::ui {

const report::ProgressReportWriter* progressReportWriter() {
#ifdef MIRELO_REPORT_WRITER_BUILD_DIR
    const QStringList folders =
        core::loadOnFirstUseFolders(QStringLiteral(MIRELO_REPORT_WRITER_BUILD_DIR));
#else
    const QStringList folders = core::loadOnFirstUseFolders(QString());
#endif
    for (const QString& folder : folders) {
        // The loader finds the platform's file name; the library stays loaded once it is.
        QPluginLoader loader(folder + QStringLiteral("/mirelo_pdf_writer"));
        if (auto* writer = qobject_cast<report::ProgressReportWriter*>(loader.instance())) {
            return writer;
        }
    }
    return nullptr;
}

}  // namespace mirelo::ui
