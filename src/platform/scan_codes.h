#pragma once

// PC set-1 scan codes the game polls.
namespace scan
{
constexpr int ESC = 1;
constexpr int Y = 21;
constexpr int ENTER = 28;
constexpr int S = 31;
constexpr int N = 49;
constexpr int SPACE = 57;
constexpr int F1 = 59;
constexpr int UP = 72;
constexpr int LEFT = 75;
constexpr int RIGHT = 77;
constexpr int DOWN = 80;
constexpr int COUNT = 128;
} // namespace scan
