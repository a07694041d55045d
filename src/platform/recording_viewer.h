#pragma once
#include <string>

// Shows a kept recording to the player. The window plays it in its own viewer,
// a program of its own; the runner and the page have none.
using RecordingViewer = std::string (*)(const std::string& path);

void installRecordingViewer(RecordingViewer viewer);
// "" once the recording has been shown, or what stood in the way.
std::string watchRecording(const std::string& path);

// The viewer of the window: this very program with --replay and the path, as a
// child waited for; no shell, nothing built into a command line.
std::string watchInThisProgram(const std::string& path);
