#pragma once
#include <string>

// Sets all 256 entries from a palette file; bytes the file lacks read as zero.
void loadPalette(const std::string& fileName);
