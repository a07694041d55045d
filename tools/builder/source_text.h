#pragma once
#include <filesystem>
#include <string>

// A source the builder cannot read or make sense of: the build stops and says why.
struct BuildError {
    std::string message;
};

// A source file's whole text; BuildError when it cannot be read.
std::string readSourceText(const std::filesystem::path& path);
