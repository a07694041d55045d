#pragma once
#include <cstdint>
#include <string>

// The shared state as the fields of a JSON object (without its braces), for the
// headless runner's state file and trace. `openedFlags` are the flags the screen
// was opened with.
std::string stateFields(int64_t tick, int32_t openedFlags);
