#include "platform/sdl/quiet_alsa.h"

namespace platform {

// The browser's sound goes through Web Audio: there are no ALSA probes to quieten.
void QuietAlsa() {}

}  // namespace platform
