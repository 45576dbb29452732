// The two background music loops: a calm one for the menu, a livelier one for the tables.
#pragma once

#include "tools/assetgen/synth.h"

namespace assetgen {

synth::Samples MenuMusic();  // 4 bars at 96 beats per minute: 10 s
synth::Samples GameMusic();  // 8 bars at 120 beats per minute: 16 s

}  // namespace assetgen
