/*
 * Computes default credential dates from facility settings: either a fixed date, or today moved by
 * a count of days, weeks, months or years, never later than a latest date for each kind.
 */
#include "base/DefaultDates.h"

namespace tessera {
namespace {

// used: whether any default is given; fixed: use fixedDate instead of quantity and unit from
// today; latest: the cap.
struct DateRule {
    bool used;
    bool fixed;
    OleDate fixedDate;
    std::int32_t quantity;
    std::int32_t unit;
    OleDate latest;
};

std::optional<OleDate> DefaultDate(const DateRule& rule, OleDate today) {
    if (!rule.used) return std::nullopt;
    OleDate date = rule.fixedDate;
    if (!rule.fixed) {
        switch (rule.unit) {
            case kUnitDays:
                date = AddDays(today, rule.quantity);
                break;
            case kUnitWeeks:
                date = AddDays(today, 7L * rule.quantity);
                break;
            case kUnitMonths:
                date = AddMonths(today, rule.quantity);
                break;
            case kUnitYears:
                date = AddYears(today, rule.quantity);
                break;
            default:
                // An unknown unit gives no default; a fixed rule never reaches the switch, so its
                // unit is not checked.
                return std::nullopt;
        }
    }
    // Only the date part is compared, and a capped result is the cap itself.
    return DatePart(date) > rule.latest ? rule.latest : date;
}

}  // namespace

std::optional<OleDate> DefaultExpirationDate(const clsFacility& f) {
    return DefaultDate({f.UseExpirationDate, f.UseFixedExpirationDate, f.ExpirationDateFixed,
                        f.ExpirationDateRelQty, f.ExpirationDateRelUnit, ToOleDate(2050, 12, 31)},
                       f.GetClock().Today());
}

std::optional<OleDate> DefaultActivationDate(const clsFacility& f) {
    return DefaultDate({f.UseActivationDate, f.UseFixedActDate, f.ActivationDateFixed,
                        f.ActivationDateRelQty, f.ActivationDateRelUnit, ToOleDate(2049, 12, 31)},
                       f.GetClock().Today());
}

}  // namespace tessera
