#pragma once
#include <gtest/gtest.h>

// Puts every shared record of the game back to how the program starts: the game
// state, the world, the settings, the map, the picture buffers and sheets, the
// active screen.
void resetSharedState();

// A test that reads or changes the shared records starts from a clean set and
// leaves one behind. Suites derive from it: class Playfield : public SharedStateTest {};
class SharedStateTest : public ::testing::Test
{
protected:
    void SetUp() override { resetSharedState(); }
    void TearDown() override { resetSharedState(); }
};
