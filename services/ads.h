// The banner as the main menu sees it: shown while the menu is open, hidden while a game is.
// AdManager implements it over the ads service.
#pragma once

namespace services {

class BannerAds {
public:
    BannerAds() = default;
    BannerAds(const BannerAds&) = delete;
    BannerAds& operator=(const BannerAds&) = delete;
    virtual ~BannerAds() = default;
    virtual void SetBanner(bool mode) = 0;  // show (true) or hide (false)
};

}  // namespace services
