/*
 * Fills the paytable page from the cell database. On Start, getWonCredits selects and sorts the
 * payable cells and turns each into four strings, a picture name and three pays.
 * instantLineTemplate then makes one row object for each, and Start writes the strings into the
 * row's children, which it finds by name, so those names must match the prefab's.
 */
#include "slot/information_slot_manager.h"

#include <algorithm>
#include <cstdio>

#include "model/cell.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace {

// A multiple of the bet as the page prints it: "1.5", "3", "4.5", "10".
std::string Multiple(double times) {
    char text[32];
    // Six significant digits with trailing zeros dropped, so 3.0 prints as "3".
    std::snprintf(text, sizeof text, "%.6g", times);
    return text;
}

}  // namespace

std::vector<InformationSlotManager::Row> InformationSlotManager::getWonCredits() {
    // The paytable describes the one slot machine, number 1, whatever game was last opened.
    std::vector<const DataModel::Cell*> payable;
    for (const DataModel::Cell& cell : DataModel::CellDatabase::cellList) {
        if (cell.SlotId == 1 && cell.Probability > 0) payable.push_back(&cell);
    }
    // Stable, so symbols with equal multipliers keep their order in cellList.
    std::stable_sort(payable.begin(), payable.end(),
                     [](const DataModel::Cell* a, const DataModel::Cell* b) {
                         return a->MultiFactor < b->MultiFactor;
                     });
    std::vector<Row> rows;
    // What a line of 3, 4 and 5 pays per unit of bet, as the line scorer pays it: the
    // multiplier itself, not truncated (banana and grapes pay 1.5, 3 and 4.5).
    for (const DataModel::Cell* cell : payable) {
        const double pay = cell->MultiFactor;
        // The first string doubles as the picture's file name under Images/Symbols, so its format
        // must match the files there.
        rows.push_back({std::to_string(cell->CellId) + "_" + cell->CollectionID, Multiple(pay),
                        Multiple(pay * 2), Multiple(pay * 3)});
    }
    return rows;
}

platform::GameObject& InformationSlotManager::instantLineTemplate(platform::Vec3 localPosition) {
    platform::GameObject* zone = scene().Find("InfoPanelSlotZone");
    platform::GameObject& row = scene().Instantiate(LineInfoTemplate, zone);
    row.localPosition = localPosition;
    row.localEulerAngles = {0, 0, 0};
    row.localScale = {1, 1, 1};
    return row;
}

void InformationSlotManager::Start() {
    const std::vector<Row> rows = getWonCredits();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows climb from the lowest pay: row 0 stands at y = -400, row 9 at 500, in the zone's
        // own units.
        platform::GameObject& row =
            instantLineTemplate({0, static_cast<float>(i) * 100.0f - 400.0f, 1});
        const platform::Sprite picture =
            scene().resources().LoadSprite("Images/Symbols/" + rows[i][0]);
        for (const char* name : {"Image", "Image1", "Image2"}) {
            platform::GameObject* child = row.FindChild(name);
            // A missing child or component is skipped and the rest of the row still fills.
            if (auto* image = child != nullptr ? child->GetComponent<platform::Image>() : nullptr) {
                image->sprite = picture;
            }
        }
        const char* labels[] = {"Text", "Text1", "Text2"};
        for (std::size_t k = 0; k < 3; ++k) {
            platform::GameObject* child = row.FindChild(labels[k]);
            if (auto* text = child != nullptr ? child->GetComponent<platform::Text>() : nullptr) {
                // Offset by one because entry 0 is the picture name.
                text->text = rows[i][k + 1];
            }
        }
        platform::Log("Done with", i);
    }
}
