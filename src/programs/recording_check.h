#pragma once
#include <memory>
#include <string>

#include "platform/input_recording.h"
#include "platform/recording_files.h"

// A recording found whole before any of it is played: the header, the data and
// every event; read again from its start, a chunk at a time, by `events`.
struct CheckedRecording {
    std::string refusal; // why it cannot be replayed; empty when it can
    RecordingHeader header;
    std::unique_ptr<RecordingFileInput> input;
    std::unique_ptr<RecordingReader> reader;
    std::unique_ptr<EventFeed> events;
    std::unique_ptr<ReplayFolders> folders; // where the replay may write
};

CheckedRecording checkRecording(const std::string& file, const std::string& dataFolder);
