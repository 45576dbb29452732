#include "app/app_services.h"

#include "i18n/texts.h"
#include "services/shop_manager.h"

namespace app {
namespace {

// A pack's title in the language spoken when it is asked for: "12,500 credits".
std::string PackTitle(const std::string& id) {
    for (const ShopManager::Pack& pack : ShopManager::kPacks) {
        if (*pack.productId == id)
            return i18n::Fill(i18n::Tr("{0} credits"), {ShopManager::CreditsText(pack.credits)});
    }
    return id;
}

}  // namespace

AppServices::AppServices(platform::Preferences& save, std::unique_ptr<platform::HttpClient> http)
    : store(queue, save, PackTitle),
      ads(queue),
      leaderboard(queue, save, "player"),
      http(std::move(http)) {}

}  // namespace app
