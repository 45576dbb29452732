// The slot table's controller. For now only its shared debug log, which the model and the
// profile write through as well (they call the same sink directly, so the plain rules do
// not depend on the screen).
#pragma once

#include <string_view>

#include "platform/log.h"

class GameManager {
public:
    static void Log(std::string_view message) { platform::Log(message); }
};
