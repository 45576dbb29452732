// Every job the generator knows, in a fixed order.
#pragma once

#include "tools/assetgen/output.h"

namespace assetgen {

JobList AllJobs();

}  // namespace assetgen
