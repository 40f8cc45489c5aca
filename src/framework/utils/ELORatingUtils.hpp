#pragma once
// One Elo step between two ratings: the result computation and the rating preview chain it over
// the seats of a game, each step starting from the rating the step before left.

namespace trivok {

class ELORatingUtils {
  public:
    // The outcome codes of calc.
    static constexpr int WIN = 0;
    static constexpr int LOSE = 1;
    static constexpr int DRAW = 2;

    // The new rating after one game against `opponent`: K is 15 below 2400 and 10 from there on;
    // the result is rounded half up. Any outcome other than WIN or DRAW counts as a loss.
    static double calc(double own, double opponent, int outcome);
    static double calcWin(double own, double opponent) { return calc(own, opponent, WIN); }
    static double calcLose(double own, double opponent) { return calc(own, opponent, LOSE); }
    static double calcDraw(double own, double opponent) { return calc(own, opponent, DRAW); }
    // The points a change of `delta` really takes from `rating`: a rating never drops below 0,
    // so no more than the rating itself, and 0 for a gain.
    static int pointsLost(int delta, int rating) {
        return delta < 0 ? (-delta < rating ? -delta : (rating > 0 ? rating : 0)) : 0;
    }
};

}  // namespace trivok
