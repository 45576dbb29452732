// Keeps alsa-lib from printing each failed probe of a missing sound card on stderr (eight
// lines); the game says "playing silently" once instead. Call before SDL opens its audio.
// A page has no ALSA: its build has nothing to quieten (web/no_alsa.cpp).
#pragma once

namespace platform {

void QuietAlsa();

}  // namespace platform
