// The game cards of the main menu's carousel: slot, poker, lotto.
#pragma once

#include "tools/assetgen/output.h"

namespace assetgen {

void AddCarouselJobs(JobList& jobs);

}  // namespace assetgen
