#include <QTest>

#include "settings_page_fixture.h"
#include "ui/settings/settings_sync_card.h"
#include "ui/widgets/app_switch.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/switch_tile.h"

namespace mirelo::ui {
namespace {

using test::runTask;
using test::SettingsPageTest;
using test::settle;

TEST_F(SettingsPageTest, WithoutALinkTheUploadCardOffersNothingToDo) {
    setLanguage("en");
    SettingsSyncCard& card = *page().syncCard();
    EXPECT_EQ(rowText(card.connectionRow()),
              QStringLiteral("Not connected to Orvane | No clinical link yet."));
    EXPECT_FALSE(card.showsConnectionDone());
    EXPECT_EQ(rowText(card.lastSyncRow()),
              QStringLiteral("Last upload | No completed uploads yet"));
    EXPECT_EQ(rowText(card.pendingRow()), QStringLiteral("Pending data | 0"));
    EXPECT_FALSE(card.shareNotesTile()->isVisible());
    EXPECT_FALSE(card.disconnectButton()->isVisible());
    EXPECT_TRUE(card.syncButton()->isVisible());
    EXPECT_FALSE(card.syncButton()->isEnabled());
}

}  // namespace
}  // namespace mirelo::ui
