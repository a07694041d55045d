#pragma once
#include "stages/stage_catalogue.h"

// The stage's title card, until Enter or Space.
void showStageIntro(const StageInfo& info);
