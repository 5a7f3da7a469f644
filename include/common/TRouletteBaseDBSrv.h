#pragma once
// The server object with a wheel's history of winning numbers: the last
// numbers with their game ids, cold to hot numbers and colour and parity
// shares.
#include <string>
#include <vector>

#include "TGameDBSrv.h"

class TRouletteBaseDBSrv : public TGameDBSrv {
public:
    // Direct: the last `count` winning numbers of the wheel, oldest first.
    // Database errors are thrown to the request. Always 0.
    int LoadWinNums(int count, const std::string& RngID, std::vector<int>& WinNums,
                    std::vector<int>& GameIDs);
    // The numbers that came up in the last `count` games, coldest first
    // (equal hits: higher number first). 0, or -4.
    int LoadHotCold(int count, const std::string& RngID, std::vector<int>& HotColdNums);
    // Percentages over the last `count` games; untouched without a row. 0, or -4.
    int GetWinNumberStatistics(int count, double& RedPercent, double& BlackPercent,
                               double& GreenPercent, double& OddPercent, double& EvenPercent,
                               double& ZeroPercent, const std::string& RngID);
};
