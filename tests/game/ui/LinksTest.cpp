// Store and web links through the engine's address opener, and the banners' slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RectTransform.h"
#include "ui/ExternalLinks.h"
#include "ui/ExternalLinksChooser.h"

using GameUI::ExternalLinks;
using GameUI::ExternalLinksChooser;

namespace {

// Replaces the address opener with one that records what it is given and reports success, so no
// browser starts and the built addresses can be compared.
TEST(ExternalLinksTest, DesktopOpensTheStoresWebPageOfTheApp) {
  engine::Engine engine;
  std::vector<std::string> opened;
  engine.SetService<engine::UrlOpener>(std::make_shared<engine::UrlOpener>([&](const std::string& url) {
    opened.push_back(url);
    return engine::Result<void>::Ok();
  }));
  auto* links = engine::GameObject::Create("Links")->AddComponent<ExternalLinks>();
  // The web addresses expected below belong to the desktop path, so the test stops if the platform
  // counts as a phone.
  ASSERT_FALSE(ExternalLinks::OnPhone());
  EXPECT_TRUE(links->OpenCustomAppPage("com.other.game"));
  EXPECT_TRUE(links->OpenRateUsPage());
  EXPECT_TRUE(links->OpenLink("https://example.com/news"));
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.other.game");
  EXPECT_EQ(opened[1], "https://play.google.com/store/apps/details?id=" + ExternalLinks::OwnAppId());
  EXPECT_FALSE(ExternalLinks::OwnAppId().empty());
  EXPECT_FALSE(links->OpenLink("javascript:alert(1)"));  // refused by the opener
  // Still three: the refused link never reached the recording function.
  EXPECT_EQ(opened.size(), 3u);
}

TEST(ExternalLinksChooserTest, EachBannerShowsForTheLastNinetyPercentOfItsSlot) {
  engine::Engine engine;
  auto* chooser = engine::GameObject::Create("Chooser")->AddComponent<ExternalLinksChooser>();
  std::vector<engine::GameObject*> banners;
  for (int i = 0; i < 3; ++i) {
    banners.push_back(&engine::RectTransform::Create("Banner")->gameObject());
    banners.back()->SetActive(false);  // as the scene has them
    chooser->links.emplace_back(banners.back()->GetComponent<engine::RectTransform>());
  }
  struct Case {
    double time;
    int shown;  // -1: none
  };
  for (const Case c : {Case{0.0, -1}, Case{2.9, -1}, Case{3.1, 0}, Case{29.9, 0}, Case{30.5, -1}, Case{33.5, 1},
                       Case{62.0, -1}, Case{75.0, 2}, Case{91.0, -1}, Case{100.0, 0}}) {
    SCOPED_TRACE(c.time);
    chooser->ShowAt(c.time);
    // Checks the hidden banners as well as the shown one; -1 matches no index, so all three must
    // then be hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(banners[static_cast<std::size_t>(i)]->activeSelf(), i == c.shown) << i;
  }
  chooser->links.clear();
  chooser->ShowAt(40.0);  // no banners: nothing to do, nothing breaks
}

}  // namespace
