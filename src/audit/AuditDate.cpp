#include "audit/AuditDate.h"

#include "platform/TextUtil.h"

namespace tessera {

// The date is read first, then the time and its AM/PM.
OleDate ParseAuditDate(std::string_view field) {
    DateTextReader reader;
    std::string_view parts[3];
    if (field.find(',') != std::string_view::npos) {
        SplitInto(field, ',', parts, 2);
        reader.Read(parts[1]);
        reader.Read(parts[0]);
    } else {
        if (SplitInto(field, ' ', parts, 3) != 3) return 0;
        reader.Read(parts[2]);
        reader.Read(parts[0]);
        reader.Read(parts[1]);
    }
    return reader.Result().value_or(0);
}

OleDate ParseHeaderStamp(std::string_view stamp) {
    DateTextReader reader;
    reader.Read(stamp.size() > 8 ? stamp.substr(stamp.size() - 8) : stamp);
    reader.Read(stamp.substr(0, 11));
    return reader.Result().value_or(0);
}

}  // namespace tessera
