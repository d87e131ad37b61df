#pragma once
// clsCardFormats: the card formats an operator can pick, and in which lists each is offered
// (the general list, and the lists for a desk reader in proximity, smart-card or magnetic mode).

#include <array>
#include <cstdint>
#include <string>

#include "catalog/ListControl.h"

namespace tessera {

struct CardFormatRecord {
    std::string StandardName;
    std::string CardFormat;
    bool Warning = false;
    std::int16_t FormatIndex = 0;
    bool InUse = false;
    bool Prox = false;
    bool Smart = false;
    bool Mag = false;
};

class clsCardFormats {
public:
    static constexpr std::int16_t kCount = 14;
    // Item data of the "< Select Format >" entry, so that it never reads as format 0.
    static constexpr std::int32_t kNoFormat = -1;

    clsCardFormats();

    // By index 0 to 13; throw std::out_of_range outside it.
    std::string StandardName(std::int16_t index) const { return Row(index).StandardName; }
    std::string CardFormat(std::int16_t index) const { return Row(index).CardFormat; }
    bool Warning(std::int16_t index) const { return Row(index).Warning; }
    bool InUse(std::int16_t index) const { return Row(index).InUse; }
    std::int16_t FormatIndex(std::int16_t index) const { return Row(index).FormatIndex; }
    bool Prox(std::int16_t index) const { return Row(index).Prox; }
    bool Smart(std::int16_t index) const { return Row(index).Smart; }
    bool Mag(std::int16_t index) const { return Row(index).Mag; }
    std::int16_t Count() const { return kCount; }

    // Each lists "< Select Format >" and then the formats offered in that list, with their
    // FormatIndex as item data, and selects the first entry.
    void FillListBox(ListControl& list) const { Fill(list, &CardFormatRecord::InUse); }
    void FillListBox_Prox(ListControl& list) const { Fill(list, &CardFormatRecord::Prox); }
    void FillListBox_Smart(ListControl& list) const { Fill(list, &CardFormatRecord::Smart); }
    void FillListBox_Mag(ListControl& list) const { Fill(list, &CardFormatRecord::Mag); }

private:
    const CardFormatRecord& Row(std::int16_t index) const {
        return rows_.at(static_cast<std::size_t>(index));
    }
    void Fill(ListControl& list, bool CardFormatRecord::*offered) const;

    std::array<CardFormatRecord, kCount> rows_;
};

}  // namespace tessera
