// The game's sound effects and its two music loops, synthesised.
#pragma once

#include "tools/assetgen/output.h"

namespace assetgen {

void AddSoundJobs(JobList& jobs);

}  // namespace assetgen
