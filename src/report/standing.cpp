// The state of each name: its last three games decide whether it is known.
#include "report/standing.h"

namespace report {

std::array<Standing, kQuestions> standings(const std::vector<record::Game> &games)
{
    std::array<Standing, kQuestions> out{};
    std::array<int, kQuestions> firstTryRun{};  // first tries in a row, up to the latest game
    for (const record::Game &g : games) {
        for (const record::Answer &a : g.answers) {
            if (a.question < 1 || a.question > kQuestions) continue;
            const int i = a.question - 1;
            ++out[i].games;
            out[i].misses += a.misses;
            firstTryRun[i] = a.misses == 0 ? firstTryRun[i] + 1 : 0;
        }
    }
    for (int i = 0; i < kQuestions; ++i) {
        if (out[i].games == 0) out[i].state = State::NotYet;
        else out[i].state = firstTryRun[i] >= kGamesToKnow ? State::Known : State::Learning;
    }
    return out;
}

int firstTries(const record::Game &game)
{
    int n = 0;
    for (const record::Answer &a : game.answers) n += a.misses == 0;
    return n;
}

}  // namespace report
