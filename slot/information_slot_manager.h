// The paytable page: one row per payable symbol of the slot machine, from the lowest pay up,
// each with three copies of the symbol and its pays for 3, 4 and 5 on a line (times the bet).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/resources.h"
#include "platform/scene.h"

class InformationSlotManager : public platform::Component {
public:
    // One row: picture name ("9_seven"), then the pays for 3, 4 and 5 symbols as multiples of
    // the bet ("1.5", "3", "4.5").
    using Row = std::array<std::string, 4>;

    // Builds the page once, under the object named "InfoPanelSlotZone".
    void Start() override;

    static std::vector<Row> getWonCredits();
    platform::GameObject& instantLineTemplate(platform::Vec3 localPosition);

    std::string LineInfoTemplate = "PaytableRow";  // scene data: the row prefab
};

// Holds the payline pictures; no behaviour of its own.
class LineManager : public platform::Component {
public:
    std::vector<platform::Sprite> line;  // scene data
};
