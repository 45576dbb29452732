/*
 * Turns the menu manager's answer into a page to show, and hides the pages again when the panel
 * closes.
 */
#include "shell/info_panel.h"

#include "platform/log.h"
#include "shell/main_menu_manager.h"

void InfoPanel::OnEnable() {
    // A missing menu counts as -1, so page 0 opens; game 2 opens page 3.
    currentIndex = menu ? menu->WhereIAm() : -1;
    const std::size_t page = static_cast<std::size_t>(currentIndex + 1);
    if (page >= pages.size() || !pages[page]) {
        platform::Log("info: no help page ", page);
        return;
    }
    pages[page]->SetActive(true);
}

void InfoPanel::OnDisable() {
    for (auto& page : pages) {
        if (page) page->SetActive(false);
    }
}

void InfoPanel::Quit() {
    gameObject().SetActive(false);
}
