/*
 * Builds the AUTO button with its label and note, and the page where a run's limits are picked,
 * and joins them to Autoplay. A tap on AUTO opens the page or, during a run, stops it; Choose
 * records one index per row, and START turns the three indexes into AutoplayLimits and hands them
 * to Begin. BuildAutoplay leaves the page hidden and fills the references the other methods use.
 */
#include "slot/autoplay_panel.h"

#include <string>

#include "i18n/texts.h"
#include "slot/game_manager.h"
#include "table/table_texts.h"
#include "table/ui_parts.h"

using table_ui::Label;
using table_ui::Node;
using table_ui::Picture;
using table_ui::PictureButton;

void AutoplayPanel::Open() {
    if (!panel) return;
    // Marked before the page shows, since the choice buttons are all built with the unchosen
    // picture.
    ShowChoices();
    panel->SetActive(true);
}

void AutoplayPanel::Close() {
    if (panel) panel->SetActive(false);
}

void AutoplayPanel::Choose(int row, int index) {
    // Three rows of four, as BuildAutoplay lays them out; Limits later uses the stored index
    // without checking it again.
    if (row < 0 || row >= 3 || index < 0 || index >= 4) return;
    chosen[static_cast<std::size_t>(row)] = index;
    ShowChoices();
}

// The same index means different things by row: 1 is 25 spins in the first row but 10 times the
// bet in the other two, where index 0 turns the limit off.
AutoplayLimits AutoplayPanel::Limits() const {
    AutoplayLimits limits;
    limits.spins = Autoplay::kSpinChoices[static_cast<std::size_t>(chosen[kSpins])];
    limits.stopWinMultiple = Autoplay::kLimitChoices[static_cast<std::size_t>(chosen[kStopWin])];
    limits.stopLossMultiple = Autoplay::kLimitChoices[static_cast<std::size_t>(chosen[kStopLoss])];
    return limits;
}

void AutoplayPanel::StartAutoplay() {
    // The page has to be gone before play can go on: while its shade lies over SPIN,
    // Autoplay::Covered holds the next spin back.
    Close();
    if (autoplay) autoplay->Begin(Limits());
}

void AutoplayPanel::AutoPressed() {
    if (autoplay && autoplay->Running()) {
        autoplay->Stop("AUTO was tapped");
        return;
    }
    Open();
}

void AutoplayPanel::ShowChoices() {
    for (std::size_t row = 0; row < choices.size(); ++row) {
        for (std::size_t k = 0; k < choices[row].size(); ++k) {
            if (!choices[row][k]) continue;
            const bool on = static_cast<int>(k) == chosen[row];
            choices[row][k]->sprite = on ? chosenSprite : otherSprite;
        }
    }
}

namespace {

// For k = 2 the spins row reads 50 and a limit row 50x; a limit of 0 reads OFF.
std::string ChoiceText(int row, std::size_t k) {
    if (row == AutoplayPanel::kSpins) return std::to_string(Autoplay::kSpinChoices[k]);
    const int multiple = Autoplay::kLimitChoices[k];
    return multiple == 0 ? i18n::Tr("OFF") : std::to_string(multiple) + "x";
}

}  // namespace

AutoplayPanel& BuildAutoplay(platform::Scene& scene, platform::GameObject& screen,
                             platform::GameObject& row, platform::Vec2 position,
                             GameManager& table) {
    platform::GameObject& holder = Node(scene, screen, "Autoplay", {0, 0});
    auto& panel = holder.AddComponent<AutoplayPanel>();
    // The listeners below keep this reference and test it before use, rather than holding the
    // component's address.
    platform::Ref<AutoplayPanel> ref(&panel);
    panel.chosenSprite = scene.resources().LoadSprite("Images/UI/button_choice_on");
    panel.otherSprite = scene.resources().LoadSprite("Images/UI/button_choice");

    platform::Button& button = PictureButton(scene, row, std::string(kAutoButtonName),
                                             "Images/UI/button_auto", position, {150, 110}, [ref] {
                                                 if (ref) ref->AutoPressed();
                                             });
    // On the button, so hiding the table (and with it the button) stops autoplay.
    auto& autoplay = button.gameObject().AddComponent<Autoplay>();
    autoplay.gameManager = &table;
    // The idle text, until ShowLabel gives the label the state of a run.
    autoplay.buttonLabel = &Label(
        scene, button.gameObject(), "Label", [] { return table_texts::AutoButton(false, 0); },
        {0, 2}, {140, 96}, Autoplay::kLabelSize);
    // Under AUTO and GAMBLE, as the hint under the bet buttons: which limit stopped autoplay.
    platform::Text& note = Label(scene, row, "AutoplayNote", "", {position.x + 105, -97}, {420, 84},
                                 28, table_ui::kCaption, false);
    note.wrap = true;
    platform::OnPhone(note.gameObject(), {.fontSize = table_ui::kPhoneCaption});
    note.gameObject().SetActive(false);
    autoplay.note = &note;
    panel.autoplay = &autoplay;

    // A modal page: the shade takes every press that misses the window.
    platform::Image& shade = Picture(scene, holder, std::string(kAutoplayPanelName), "", {0, 0},
                                     {1920, 1080}, table_ui::kShade);
    shade.gameObject().AddComponent<platform::Button>().AddListener([ref] {
        if (ref) ref->Close();
    });
    // The window and its buttons are built under the shade, so switching this one object shows or
    // hides the whole page.
    platform::GameObject& page = shade.gameObject();
    page.anchor = platform::Anchor::Cover();
    platform::GameObject& window =
        Picture(scene, page, "Window", "Images/UI/panel", {0, 0}, {1300, 860}).gameObject();
    window.AddComponent<platform::Button>();  // a press on the window keeps the panel open
    Label(scene, window, "Title", i18n::Live("AUTOPLAY"), {0, 350}, {800, 70}, 60, table_ui::kGold);
    const std::string_view captions[] = {i18n::Mark("NUMBER OF SPINS"),
                                         i18n::Mark("STOP IF A SINGLE WIN IS AT LEAST (x THE BET)"),
                                         i18n::Mark("STOP IF THE BUDGET FALLS BY (x THE BET)")};
    for (int r = 0; r < 3; ++r) {
        // Captions sit at 245, 60 and -125, with each row's buttons 78 below: 167, -18 and -203.
        const float y = 245.0f - 185.0f * static_cast<float>(r);
        Label(scene, window, "Caption" + std::to_string(r), i18n::Live(captions[r]), {0, y},
              {1200, 50}, 38, table_ui::kCaption);
        for (std::size_t k = 0; k < 4; ++k) {
            // Centres at -390, -130, 130 and 390, which leaves 40 between buttons 220 wide.
            const float x = -390.0f + 260.0f * static_cast<float>(k);
            // The listener copies the row and this index, as the loop's own variables are gone by
            // the time of a tap.
            const int choice = static_cast<int>(k);
            platform::Button& option =
                PictureButton(scene, window, "Choice" + std::to_string(r) + std::to_string(k),
                              "Images/UI/button_choice", {x, y - 78}, {220, 96}, [ref, r, choice] {
                                  if (ref) ref->Choose(r, choice);
                              });
            Label(
                scene, option.gameObject(), "Label", [r, k] { return ChoiceText(r, k); }, {0, 2},
                {200, 60}, 44);
            // ShowChoices swaps the sprite of this image to mark the choice.
            panel.choices[static_cast<std::size_t>(r)][k] =
                option.gameObject().GetComponent<platform::Image>();
        }
    }
    platform::Button& cancel =
        PictureButton(scene, window, "CancelButton", "Images/UI/button_wide_blue", {-190, -345},
                      {300, 110}, [ref] {
                          if (ref) ref->Close();
                      });
    Label(scene, cancel.gameObject(), "Label", i18n::Live("CANCEL"), {0, 2}, {280, 60}, 44);
    platform::Button& start =
        PictureButton(scene, window, "StartButton", "Images/UI/button_wide_green", {190, -345},
                      {300, 110}, [ref] {
                          if (ref) ref->StartAutoplay();
                      });
    Label(scene, start.gameObject(), "Label", i18n::Live("START"), {0, 2}, {280, 60}, 44);
    panel.panel = &page;
    // Autoplay sits on the AUTO button, outside this page, so hiding the page doesn't end a run.
    page.SetActive(false);
    return panel;
}
