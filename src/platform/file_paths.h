#pragma once
#include <string>

// The game spells its folders both "Data/" and "data/"; on a file system that
// tells case apart each path component is matched without regard to case, so one
// folder serves both. A component that matches nothing is kept as written, so
// new files can still be created.
std::string resolvePath(const std::string& name);
