#pragma once
// The cabinet's doors (module "SystemDevices1").
#include <cstdint>

class ICabinetDoors {
public:
    // Door bits: a set bit is an open door.
    enum DoorBit : uint32_t {
        DOOR_BIG = 1,
        DOOR_DEPOSIT_BOX = 2,
        DOOR_LOGIC = 4,
        DOOR_SMALL = 8,
    };

    virtual ~ICabinetDoors() = default;

    virtual uint32_t DoorStatus() = 0;
};
