#include "odds/lotto_odds.h"

#include "lotto/lotto_game.h"

namespace odds {
namespace {

double Choose(int n, int k) {
    if (k < 0 || n < k) return 0.0;
    double result = 1.0;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

// The draws are an ordered sample of the balls without repetition, every order alike, so the
// picks sit at kPicks of the kBalls places, every set of places alike; the last of them is at
// place d in C(d - 1, kPicks - 1) of the C(kBalls, kPicks) sets.
double LastPickAt(int draw) {
    return Choose(draw - 1, LottoGame::kPicks - 1) / Choose(LottoGame::kBalls, LottoGame::kPicks);
}

}  // namespace

double SixthHitShare(std::int32_t draw) {
    if (draw >= LottoGame::kPicks && draw <= LottoGame::kDraws) return LastPickAt(draw);
    double drawn = 0.0;
    for (int d = LottoGame::kPicks; d <= LottoGame::kDraws; ++d)
        drawn += LastPickAt(d);
    return draw > LottoGame::kDraws ? 1.0 - drawn : 0.0;
}

Figures LottoExact() {
    Figures f;
    double squares = 0.0;
    for (int d = LottoGame::kPicks; d <= LottoGame::kDraws; ++d) {
        const double p = LastPickAt(d);
        const double times = LottoGame::Odds.at(static_cast<std::size_t>(d - LottoGame::kPicks));
        f.rtp += p * times;
        squares += p * times * times;
        f.hitRate += times > 0 ? p : 0.0;
    }
    f.variance = squares - f.rtp * f.rtp;
    return f;
}

}  // namespace odds
