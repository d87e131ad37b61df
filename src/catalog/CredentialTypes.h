#pragma once
// clsCredentialTypes: the kinds of credential a person can carry, each a single bit so that
// the types a door accepts form a mask. Look-ups never fail ("" or 0 when nothing matches).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessera {

enum CredTypeCode : std::int16_t {
    kCredPIN = 1,
    kCredIButton = 2,
    kCredTarnex = 4,
    kCredCard = 8,
    kCredHIDCard = 16,
    kCredHand = 32,
    kCredMechKey = 64,
};

struct CredentialTypeRecord {
    std::string Name;
    std::string LocalName;
    std::int16_t BitMask = 0;
    std::int16_t Index = 0;
};

class clsCredentialTypes {
public:
    static constexpr std::int16_t kCount = 7;

    // Display names come from the language texts loaded at this point.
    clsCredentialTypes();

    std::string GetName(std::int16_t BitMask) const;
    std::string GetLocalName(std::int16_t BitMask) const;
    std::int16_t GetBitMask(std::string_view Name) const;
    // The bit of the row whose Index is CredType (which is an index, despite its name).
    std::int16_t GetBitMaskByType(std::int32_t CredType) const;
    std::string ToLocalName(std::int16_t Index) const;
    std::int16_t ToIndex(std::string_view Name) const;
    std::int16_t ToIndexFromLocal(std::string_view LocalName) const;
    // Throws std::out_of_range outside 0 to 6.
    std::int16_t Index(std::int16_t position) const;
    std::int16_t Count() const { return kCount; }

private:
    const CredentialTypeRecord* ByBit(std::int16_t BitMask) const;
    const CredentialTypeRecord* ByIndex(std::int32_t Index) const;

    std::array<CredentialTypeRecord, kCount> rows_;
};

}  // namespace tessera
