/*
 * Displays the user's budget in one text, either rolled from the shown value or set at once.
 */
#include "services/budget_counter.h"

#include "profile/user.h"
#include "table/ammount_frame_update.h"

void BudgetCounter::UpdateTopBar() {
    RollFromShown(budget.get(), User::GetInstance().Budget());
}

void BudgetCounter::Show() {
    ShowCounter(budget.get(), User::GetInstance().Budget());
}
