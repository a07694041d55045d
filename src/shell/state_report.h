#pragma once
#include <cstdint>
#include <string>

// The shared state as JSON, for the headless runner's report. `end` says how the
// run ended ("quit" or "ticks").
std::string stateReport(const std::string& end, int64_t tick);
