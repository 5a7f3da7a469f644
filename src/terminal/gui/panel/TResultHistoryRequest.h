#pragma once
// Reads the last results of the current wheel or RNG source for the
// statistics views: on the database thread (a view may ask for thousands of
// rows), into the roulette client's shared vectors, then hands a copy to the
// draw thread, where the view fills its widgets. A view that is gone by then
// is left alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TLifeToken.h"

class TRouletteClient;

// The one window of the player's statistics: the history, the chart, the
// hot and cold numbers and the shares all cover these results.
constexpr int kStatisticsResults = 200;

struct TResultHistory {
    std::string source;
    std::vector<int> numbers;   // oldest first
    std::vector<int> gameIds;   // with numbers
    std::vector<int> hotCold;   // least frequent first, equal counts the higher number first
    // Shares in percent: red, black, green, odd, even, zero.
    double shares[6] = {};
    bool sharesRead = false;    // the query answered
};

struct TResultHistoryAsk {
    int count = 0;              // results to read; 0 none
    bool hotCold = false;       // also the hot and cold order over kStatisticsResults
    int sharesCount = 0;        // also the shares over that many results; 0 none
};

class TResultHistoryRequest {
public:
    // Queues the read; onDraw runs on the draw thread while `alive` holds.
    // Returns the request's id (0 when nothing could be queued: no database
    // manager, no client or no current source; onDraw then runs at once with
    // an empty history).
    static uint64_t Start(TRouletteClient* client, const TResultHistoryAsk& ask,
                          tavik_sdl2::TLifeToken::Watch alive,
                          std::function<void(const TResultHistory&)> onDraw);
};
