#pragma once
// A list a window cannot read is shown as far as it was read, and the person is told why.

#include "base/Errors.h"
#include "base/Texts.h"
#include "platform/Ui.h"

namespace tessera {

inline bool ReadOrTell(Ui& ui, Status status) {
    return ReportFailure(ui, status, Text(0, "Database Error")) == kSuccess;
}

}  // namespace tessera
