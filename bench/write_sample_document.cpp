// Writes the retention-size sample document, dated today, into the data folder given, through the
// app's own store, so the app starts on it past the first start.
#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

#include "core/app_state.h"
#include "core/file_preferences_store.h"
#include "sample_documents.h"
#include "support/run_task.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: write_sample_document DATA_DIR\n", stderr);
        return 2;
    }
    mirelo::core::FilePreferencesStore store(QString::fromLocal8Bit(argv[1]));
    const QString document =
        sample_documents::retentionSize(QStringLiteral("pt"), QDateTime::currentDateTime());
    mirelo::test::runTask(
        store.write(QString::fromLatin1(mirelo::core::AppState::kDocumentKey), document));
    return 0;
}
