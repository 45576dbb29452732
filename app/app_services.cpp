#include "app/app_services.h"

#include "i18n/texts.h"
#include "services/shop_manager.h"

namespace app {
namespace {

std::map<std::string, std::string> PackTitles() {
    std::map<std::string, std::string> titles;
    for (const ShopManager::Pack& pack : ShopManager::kPacks) {
        titles[*pack.productId] =
            i18n::Fill(i18n::Tr("{0} credits"), {ShopManager::CreditsText(pack.credits)});
    }
    return titles;
}

}  // namespace

AppServices::AppServices(platform::Preferences& save, std::unique_ptr<platform::HttpClient> http)
    : store(queue, save, PackTitles()),
      ads(queue),
      leaderboard(queue, save, "player"),
      http(std::move(http)) {}

}  // namespace app
