#pragma once

// Returns only when the stage's files give the figures the catalogue expects;
// otherwise shows the tamper message, which ends the program.
void checkStageData();
[[noreturn]] void showTamperMessage();
