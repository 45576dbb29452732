// Buttons and icons of the user interface (Images/UI/...).
#pragma once

#include "tools/assetgen/output.h"

namespace assetgen {

void AddButtonJobs(JobList& jobs);

}  // namespace assetgen
