#pragma once
#include <filesystem>

// Composes each stage as the game draws it (layers, strips, a sample map, pods,
// food, hero and enemies) at a low and a high scroll, into scene-stageN.png.
void writeScenePreviews(const std::filesystem::path& game, const std::filesystem::path& out);
