// Writes the sample document, dated today, into the data folder given, through the app's own
// store, so the app starts on it past the first start: the retention-size sample, or the routine
// grown to TASKS tasks, or with history names repeated NAME_REPEATS times (a long history).
#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

#include "core/app_state.h"
#include "core/file_preferences_store.h"
#include "sample_documents.h"
#include "support/run_task.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fputs("usage: write_sample_document DATA_DIR [TASKS [NAME_REPEATS]]\n", stderr);
        return 2;
    }
    mirelo::core::FilePreferencesStore store(QString::fromLocal8Bit(argv[1]));
    const QDateTime now = QDateTime::currentDateTime();
    const QString document =
        argc == 2 ? sample_documents::retentionSize(QStringLiteral("pt"), now)
                  : sample_documents::scaled(QStringLiteral("pt"), now, QByteArray(argv[2]).toInt(),
                                             90, 365, argc > 3 ? QByteArray(argv[3]).toInt() : 1);
    mirelo::test::runTask(
        store.write(QString::fromLatin1(mirelo::core::AppState::kDocumentKey), document));
    return 0;
}
