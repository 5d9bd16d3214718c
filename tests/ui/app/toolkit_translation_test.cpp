/*
 * Checks that the toolkit's own texts follow the app's language: first which catalogue is picked
 * for a locale, then what a standard dialog button says after each change of language.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "core/detached_task.h"
#include "ui/app/toolkit_translator.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/app_dialog.h"

namespace mirelo::ui {
namespace {

// Portuguese from Portugal shares the Brazilian catalogue. English gets an empty name, since Qt's
// built-in texts are English already.
TEST(ToolkitTranslator, PicksTheSystemCatalogueForEachLanguage) {
    EXPECT_EQ(ToolkitTranslator::catalogueName(QLocale(QLocale::Portuguese, QLocale::Portugal)),
              QStringLiteral("qtbase_pt_BR"));
    EXPECT_EQ(ToolkitTranslator::catalogueName(QLocale(QLocale::Spanish)),
              QStringLiteral("qtbase_es"));
    EXPECT_EQ(ToolkitTranslator::catalogueName(QLocale(QLocale::French)),
              QStringLiteral("qtbase_fr"));
    EXPECT_TRUE(ToolkitTranslator::catalogueName(QLocale(QLocale::English)).isEmpty());
}

TEST(ToolkitTranslation, DialogButtonsSpeakTheAppLanguage) {
    test::RootHarness harness;
    AppRoot& root = harness.start();
    struct Case {
        const char* code;
        const char* cancel;
    };
    // The root starts in Portuguese; "de" is not one of the app's languages and means Portuguese.
    for (const Case& c : {Case{"pt", "Cancelar"}, Case{"fr", "Annuler"}, Case{"en", "Cancel"},
                          Case{"es", "Cancelar"}, Case{"de", "Cancelar"}}) {
        core::startDetached(root.state().setLocale(QString::fromLatin1(c.code)), "setLocale");
        test::settle();
        // A new dialog for each language, made after the change has settled, so its button is
        // labelled under the new language.
        AppDialog dialog(&root);
        QPushButton* cancel = dialog.addStandardAction(QDialogButtonBox::Cancel, ButtonKind::text);
        EXPECT_EQ(cancel->text(), QString::fromUtf8(c.cancel)) << c.code;
    }
}

}  // namespace
}  // namespace mirelo::ui
