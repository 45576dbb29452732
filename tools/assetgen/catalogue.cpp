#include "tools/assetgen/catalogue.h"

#include "tools/assetgen/symbols.h"

namespace assetgen {

JobList AllJobs() {
    JobList jobs;
    AddSymbolJobs(jobs);
    return jobs;
}

}  // namespace assetgen
