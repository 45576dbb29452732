/*
 * Builds the complete job list by letting each group of pictures, sounds and icons append to the
 * same list in turn. The order of these calls is the order of the groups; a new group needs its
 * own call here.
 */
#include "tools/assetgen/catalogue.h"

#include "tools/assetgen/backgrounds.h"
#include "tools/assetgen/cards.h"
#include "tools/assetgen/icon.h"
#include "tools/assetgen/lines.h"
#include "tools/assetgen/lotto.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/symbols.h"
#include "tools/assetgen/ui_buttons.h"
#include "tools/assetgen/ui_carousel.h"
#include "tools/assetgen/ui_panels.h"

namespace assetgen {

JobList AllJobs() {
    JobList jobs;
    AddSymbolJobs(jobs);
    AddCardJobs(jobs);
    AddLineJobs(jobs);
    AddPanelJobs(jobs);
    AddButtonJobs(jobs);
    AddCarouselJobs(jobs);
    AddLottoJobs(jobs);
    AddBackgroundJobs(jobs);
    AddSoundJobs(jobs);
    AddIconJobs(jobs);
    return jobs;
}

}  // namespace assetgen
