// One reel: four symbol views stacked on a 250-unit pitch. A spin scrolls them down in four
// steps, feeding a symbol in at the top each step, so that views 1 to 3 land on rows 0 to 2
// of the drawn column; the rightmost reel ends the spin when it lands.
#pragma once

#include <cstdint>
#include <vector>

#include "model/cell.h"
#include "platform/audio.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "slot/element.h"

class Column : public platform::Component {
public:
    void Start() override { spinPool.clear(); }
    // Landing bounce, then scrolling.
    void Update() override;

    // desiredPattern: rows 0, 1, 2 of this reel's column, then one extra symbol.
    void Spin(const std::vector<DataModel::Cell>& desiredPattern);
    void ResetState();
    void StopAnimateBottom();
    void AnimateBottom();
    void StopSpining();
    // Ends the spin: credits, highlights (sequences owned by this reel) and the gamble offer.
    void ShowWinningLines(float timeOffset);

    // The view at `index` rests at (0, 550 - 250 * index): view 0 above the window.
    static platform::Vec3 RestPosition(int index);

    std::vector<platform::Ref<Element>> element;     // scene data: the child views, in order
    platform::Ref<platform::AudioPlayer> stopSound;  // scene data: plays as the reel lands
    std::vector<DataModel::Cell> spinPool;
    std::int32_t remaingSwitches = 0;
    float timePassed = 0;
    float timeTarget = 1;
    float bottomTimePassed = 0;
    bool bottomActive = false;
    // How many times faster than SPEED the reel scrolls: its steps are as many times shorter,
    // and as many, so it lands on the same symbols (quick spin).
    float pace = 1;

private:
    void MoveViews(float dy);
    void PutViewsAtRest();
    bool IsRightmost() const;
};
