#pragma once

// The stage's title card, until Enter or Space.
void showStageIntro();
