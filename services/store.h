// The in-app store as the shell sees it: started once, then purchases by product id.
#pragma once

#include <string_view>

namespace services {

class Store {
public:
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    virtual ~Store() = default;
    virtual void InitializePurchasing() = 0;
    virtual void BuyProductID(std::string_view productId) = 0;
};

}  // namespace services
