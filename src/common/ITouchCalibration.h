#pragma once
// The touch screen's calibration (module "HID1"), started by a command.
class ITouchCalibration {
public:
    virtual ~ITouchCalibration() = default;

    virtual int StartTouchCalibration() = 0;
};
