#pragma once
#include "stages/stage_catalogue.h"
#include "stages/stage_files.h"

// Returns only when the stage's files were read whole and give the figures the
// catalogue expects; otherwise shows the tamper message, which ends the program.
void checkStageData(const StageInfo& info, const StageFileRead& map, const StageFileRead& pickups);
[[noreturn]] void showTamperMessage();
