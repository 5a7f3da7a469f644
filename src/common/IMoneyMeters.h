#pragma once
// The meters a money booking moves (module "CounterSystem1"), wired into the
// money engine's ports by the station. Each call runs inside the booking's
// own database request: a non-zero result rolls the booking back.
#include <cstdint>
#include <string>

class IMoneyMeters {
public:
    virtual ~IMoneyMeters() = default;

    virtual int IncrementCounter(int CounterId, int64_t Counts) = 0;
    virtual int64_t GetCounter(int CounterId, std::string* CountingFrom = nullptr, bool DisableCache = false,
                               int gameID = 0) = 0;
    virtual int IncrementPayINCounters(uint64_t Credits, int MonConvID) = 0;
    virtual int IncrementPayOUTCounters(uint64_t Credits, int MonConvID) = 0;
    virtual int IncrementBetsCounters(uint64_t Credits) = 0;
    virtual int IncrementWinsCounters(uint64_t Credits) = 0;
};
