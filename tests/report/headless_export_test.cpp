#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/copy_text.h"
#include "core/file_preferences_store.h"
#include "core/standby_token_store.h"
#include "loaded_state.h"
#include "pdf_read_back.h"
#include "report/headless_export.h"

namespace mirelo::report {
namespace {

using core::Json;

const QString kFontDir = QStringLiteral(MIRELO_TEST_FONT_DIR);

class HeadlessExport : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dataDir.isValid() && outDir.isValid());
        target = outDir.filePath(QStringLiteral("weekly.pdf"));
    }

    void storeDocument(const Json& document) {
        Json file = Json::object();
        file[core::AppState::kDocumentKey] = document.dump();
        QFile preferences(core::FilePreferencesStore(dataDir.path()).filePath());
        ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
        preferences.write(QByteArray::fromStdString(file.dump()));
    }

    // Runs the export and returns what it printed on standard error.
    std::string run(const QStringList& arguments, int expectedCode,
                    const QString& fontDir = kFontDir) {
        testing::internal::CaptureStderr();
        const int code = runHeadlessExport(arguments, tokens, fontDir);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, expectedCode) << printed;
        return printed;
    }

    QStringList arguments() const {
        return {QStringLiteral("mirelo_apk"), QStringLiteral("--export-pdf"), target,
                QStringLiteral("--data-dir"), dataDir.path()};
    }

    QTemporaryDir dataDir;
    QTemporaryDir outDir;
    QString target;
    core::StandbyTokenStore tokens;
};

TEST_F(HeadlessExport, WritesTheReportInTheStoredLanguageSilently) {
    Json document = Json::object();
    document["localeCode"] = "en";
    document["tasks"] =
        Json::array({test::taskJson("wake-up", "morning", "07:00", "taskWakeUp", nullptr, false)});
    document["personalDetails"] = {{"fullName", "Rita"}};
    storeDocument(document);

    EXPECT_EQ(run(arguments(), 0), "");
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const test::PdfReadBack pdf = test::PdfReadBack::of(written.readAll());
    ASSERT_EQ(pdf.pageCount, 1);
    const core::CopyText english(QStringLiteral("en"));
    EXPECT_TRUE(pdf.pageTexts[0].contains(
        QStringLiteral("07:00 ") + english.t(QStringLiteral("taskWakeUp")) + QLatin1Char(' ') +
        english.t(QStringLiteral("sectionMorning")) + QStringLiteral(" Por concluir")))
        << pdf.pageTexts[0].toStdString();
    EXPECT_TRUE(pdf.pageTexts[0].contains(QStringLiteral("Utilizador: Rita")));
    // Nothing but the report was written next to it.
    EXPECT_EQ(QDir(outDir.path()).entryList(QDir::Files), QStringList{"weekly.pdf"});
}

TEST_F(HeadlessExport, AnyFailureIsOneLineAndLeavesTheFileAlone) {
    storeDocument(Json::object());
    QTemporaryDir emptyData;
    const QString missingFolder = outDir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    const QString mirelo = QStringLiteral("mirelo_apk");
    const QString exportPdf = QStringLiteral("--export-pdf");
    const QString dataDirOption = QStringLiteral("--data-dir");
    struct Case {
        const char* name;
        QStringList arguments;
        QString fontDir;
    };
    const std::vector<Case> cases{
        {"no file", {mirelo, exportPdf}, kFontDir},
        {"option for a file", {mirelo, exportPdf, dataDirOption, dataDir.path()}, kFontDir},
        {"no data folder", {mirelo, exportPdf, target, dataDirOption}, kFontDir},
        {"nothing saved", {mirelo, exportPdf, target, dataDirOption, emptyData.path()}, kFontDir},
        {"no fonts", arguments(), outDir.filePath(QStringLiteral("fonts"))},
        {"folder missing",
         {mirelo, exportPdf, missingFolder, dataDirOption, dataDir.path()},
         kFontDir},
    };
    for (const Case& c : cases) {
        QFile previous(target);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous report");
        previous.close();

        const std::string printed = run(c.arguments, 1, c.fontDir);
        EXPECT_EQ(std::count(printed.cbegin(), printed.cend(), '\n'), 1) << c.name << printed;
        EXPECT_EQ(printed.rfind("mirelo: ", 0), 0u) << c.name << printed;
        ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
        EXPECT_EQ(previous.readAll(), QByteArray("previous report")) << c.name;
        previous.close();
    }
    EXPECT_TRUE(QDir(emptyData.path()).isEmpty());
}

}  // namespace
}  // namespace mirelo::report
