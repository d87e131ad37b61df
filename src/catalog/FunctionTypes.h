#pragma once
// clsFunctionTypes: how a lock treats a credential (normal, toggle, freeze, ...). The bit of
// each function is 2 to the power of its index, so the functions a lock accepts form a mask.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/ListControl.h"

namespace tessera {

enum CredFunctionCode : std::int16_t {
    kFnNormal = 1,
    kFnToggle = 2,
    kFnFreeze = 4,
    kFnOneTimeUse = 8,
    kFnDogged = 16,
    kFnPassThru = 32,
    kFnSupervised = 64,
    kFnDeleteWithAudit = 128,
    kFnTRAux = 256,
    kFnTRMainAndAux = 512,
};

inline constexpr std::int32_t kAllFunctionsMask = 1023;

struct FunctionTypeRecord {
    std::string StandardName;
    std::string LocalName;
    std::int16_t BitMask = 0;
    std::int16_t Index = 0;
};

class clsFunctionTypes {
public:
    static constexpr std::int16_t kCount = 10;

    // Display names come from the language texts loaded at this point.
    clsFunctionTypes();

    // By index 0 to 9; throw std::out_of_range outside it.
    std::string BitMask(std::int16_t Index) const;
    std::string StandardName(std::int16_t Index) const;
    std::string LocalName(std::int16_t Index) const;

    std::string GetName(std::int16_t BitMask) const;
    std::string GetLocalName(std::int16_t BitMask) const;
    std::int16_t GetBitMaskName(std::string_view StandardName) const;
    std::int16_t GetBitMaskLocalName(std::string_view LocalName) const;
    std::int16_t ToIndex(std::string_view StandardName) const;
    std::int16_t Count() const { return kCount; }

    // Lists the functions of the mask in index order and selects the first, if any.
    bool FillListBox(ListControl& FunctionList, std::int32_t BitMask) const;
    // Selects the entry carrying the function; the last one when several do, none changed when
    // none does.
    void SetFunction(ListControl& FunctionList, std::int32_t myFunction) const;

private:
    const FunctionTypeRecord& Row(std::int16_t Index) const;
    const FunctionTypeRecord* ByBit(std::int16_t BitMask) const;

    std::array<FunctionTypeRecord, kCount> rows_;
};

}  // namespace tessera
