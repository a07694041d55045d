#pragma once

// The game loop's per-frame advance of the shared ticks and phases.
void updatePhases();
