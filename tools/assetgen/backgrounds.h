// The four full-screen backgrounds: menu, slot, poker, lotto.
#pragma once

#include "tools/assetgen/output.h"

namespace assetgen {

inline constexpr int kScreenWidth = 1920;
inline constexpr int kScreenHeight = 1080;

void AddBackgroundJobs(JobList& jobs);

}  // namespace assetgen
