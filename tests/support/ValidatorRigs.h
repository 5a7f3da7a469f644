#pragma once
// The scripted devices of every bill validator model behind one face, so
// that a whole-station test is one table over the drivers: the kill table,
// the faulty line.
#include <functional>
#include <string>
#include <vector>

#include "EbdsNotesValidator.h"
#include "EbdsValidator.h"
#include "Id003Validator.h"
#include "MoneyDeviceStation.h"
#include "SingleByteValidator.h"
#include "SspValidator.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

// A validator model's scripted device for the whole-station tests, and how
// a 20 EUR bill (channel 3) goes in.
struct ValidatorRig {
    virtual ~ValidatorRig() = default;
    virtual PtyPeer& Peer() = 0;
    virtual void InsertBill() = 0;
    virtual int BillsInBox() = 0;
    // The device holds nothing.
    virtual bool Idle() = 0;
    // After the kill: the device repeats its last report (or not) once the
    // station is back.
    virtual void Repeats(bool repeats) = 0;
    // Each turn of the restarted station: moves its clock where the device
    // makes it wait.
    virtual void Tick(MoneyDeviceStation&) {}
};

struct Id003Rig : ValidatorRig {
    PtyPeer& Peer() override { return device.Peer(); }
    void InsertBill() override { device.InsertBill(0x63); }
    int BillsInBox() override { return device.BillsInBox(); }
    bool Idle() override { return device.Status() == 0x11; }
    void Repeats(bool repeats) override { device.SetResetKeepsStatus(repeats); }
    Id003Validator device;
};

struct SingleByteRig : ValidatorRig {
    PtyPeer& Peer() override { return device.Peer(); }
    void InsertBill() override { device.InsertBill(3); }
    int BillsInBox() override { return device.BillsInBox(); }
    bool Idle() override { return !device.InEscrow(); }
    void Repeats(bool repeats) override { device.SetResetKeepsStatus(repeats); }
    SingleByteValidator device;
};

struct SspRig : ValidatorRig {
    PtyPeer& Peer() override { return device.Peer(); }
    void InsertBill() override { device.InsertNote(3); }
    int BillsInBox() override { return device.BillsInBox(); }
    bool Idle() override { return !device.InEscrow(); }
    void Repeats(bool repeats) override { device.SetRepeatAfterSync(repeats); }
    SspValidator device;
};

// The EBDS device of the BSCP and EBDS note table drivers.
struct EbdsRig : ValidatorRig {
    explicit EbdsRig(EbdsValidator& d) : device(d) {}
    PtyPeer& Peer() override { return device.Peer(); }
    void InsertBill() override { device.Escrow(3); }
    int BillsInBox() override { return device.BillsInBox(); }
    bool Idle() override { return device.StatusBytes()[0] == 0x01; }
    void Repeats(bool repeats) override
    {
        if (repeats)
            device.RepeatLastReply();
    }
    EbdsValidator& device;
};

struct BscpRig : EbdsRig {
    BscpRig() : EbdsRig(bscp) {}
    EbdsValidator bscp;
};

// The notes 1, 2 and 20 (twice): note index 3 is channel 3.
struct EbdsNotesRig : EbdsRig {
    EbdsNotesRig()
        : EbdsRig(validator.device),
          validator({MakeNote("001", '+', "00"), MakeNote("002", '+', "00"), MakeNote("020", '+', "00"),
               MakeNote("020", '+', "00", 'B')})
    {
    }
    // The driver's reset pauses on the station clock.
    void Tick(MoneyDeviceStation& st) override
    {
        if (validator.softResets > passed) {
            passed = validator.softResets;
            st.clock.Advance(16001);
        }
    }
    EbdsNotesDevice validator;
    int passed = 0;
};

// The models, in one list: name, the station's type code, a new rig.
struct ValidatorModel {
    const char* name;
    int type;
    std::function<ValidatorRig*()> make;
    // The device says a stacked bill once, with no retry on the line.
    bool saysOnce = false;
};

inline const std::vector<ValidatorModel>& ValidatorModels()
{
    static const std::vector<ValidatorModel> models = {
        {"Id003", TMoneyAcceptor::BILL_ID003, [] { return new Id003Rig; }},
        {"SingleByte", TMoneyAcceptor::BILL_SINGLE_BYTE, [] { return new SingleByteRig; }, true},
        {"Ssp", TMoneyAcceptor::BILL_SSP, [] { return new SspRig; }},
        {"Bscp", TMoneyAcceptor::BILL_BSCP, [] { return new BscpRig; }},
        {"Ebds", TMoneyAcceptor::BILL_EBDS, [] { return new EbdsNotesRig; }},
    };
    return models;
}

// The station set up for the model on the device's port, 20 EUR on channel 3.
inline void SetValidator(MoneyDeviceStation& st, int type, const std::string& port)
{
    st.Set("BILL_ACC_TYPE", type);
    st.Set("BILL_ACC_PORT", port);
    st.Set("BILL_3_VALUE", 20);
}
