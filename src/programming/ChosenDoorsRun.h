#pragma once
// A generation run over the chosen doors as every face starts one: the hand readers and
// terminals programmed on line through the links the settings name, then the program files of
// the other doors, unless the run was cancelled meanwhile.

#include <cstdint>
#include <vector>

#include "programming/GenerationRun.h"
#include "readers/LineWait.h"

namespace tessera {

struct ChosenDoorsResult {
    std::vector<std::int32_t> programmedOnLine;
    GenerationResult files;
};

// wait is told of every wait on a reader or terminal (a window shows it with Cancel).
ChosenDoorsResult GenerateChosenDoors(clsDBConnection& connection, Ui& ui,
                                      const ChosenDoorRoutes& routes,
                                      readers::LineWait* wait = nullptr);

}  // namespace tessera
