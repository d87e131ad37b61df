#pragma once
// Device settings objects of the stand-alone locks and deadbolts: UserCapacity in positions 1-5,
// the First Person In flag in position 6; deadbolts add the Lock & Leave digit in position 8.

#include "catalog/DeviceSpec.h"

namespace tessera {

class clsOfflineLockSpec : public clsDeviceSpec {
public:
    virtual bool UseFPI() const;
    virtual void SetUseFPI(bool value);

protected:
    clsOfflineLockSpec(std::uint8_t keypadButtons, std::string_view defaultCapacity);
    clsOfflineLockSpec(const DeviceSpecLimits& limits, std::string defaultPropertyString);
};

class clsDSQLS : public clsOfflineLockSpec {
public:
    clsDSQLS() : clsOfflineLockSpec(6, "1000") {}
};

class clsRL410 : public clsOfflineLockSpec {
public:
    clsRL410() : clsOfflineLockSpec(12, "5000") {}
};

class clsRL411 : public clsOfflineLockSpec {
public:
    clsRL411() : clsOfflineLockSpec(12, "5000") {}
};

class clsTR7000 : public clsOfflineLockSpec {
public:
    clsTR7000() : clsOfflineLockSpec(12, "5000") {}
};

class clsKP310 : public clsOfflineLockSpec {
public:
    clsKP310() : clsOfflineLockSpec(12, "2000") {}
};

class clsKP320 : public clsOfflineLockSpec {
public:
    clsKP320() : clsOfflineLockSpec(12, "2000") {}
};

// Deadbolts have no First Person In: the flag always reads false and is always stored as "0".
class clsDeadboltSpec : public clsOfflineLockSpec {
public:
    bool UseFPI() const override { return false; }
    void SetUseFPI(bool value) override;

    std::uint8_t DisableLockLeave() const;
    void SetDisableLockLeave(std::uint8_t value);

protected:
    // The default Lock & Leave digit is 0 when the facility disables Lock & Leave.
    clsDeadboltSpec(std::uint8_t keypadButtons, std::string_view defaultCapacity, bool disableLNL);
};

class clsDSQMDB : public clsDeadboltSpec {
public:
    explicit clsDSQMDB(bool disableLNL) : clsDeadboltSpec(6, "1000", disableLNL) {}
};

class clsDSDV900 : public clsDeadboltSpec {
public:
    explicit clsDSDV900(bool disableLNL) : clsDeadboltSpec(12, "500", disableLNL) {}
};

}  // namespace tessera
