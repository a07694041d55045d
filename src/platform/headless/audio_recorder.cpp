// The runner's record of what a run sounded like.
#include "platform/headless/audio_recorder.h"

std::vector<std::string> AudioRecorder::takeStarted()
{
    std::vector<std::string> taken;
    taken.swap(started_);
    return taken;
}

std::string_view AudioRecorder::musicHeard() const
{
    return gain_ > 0 && !music_.empty() ? std::string_view(music_) : musicName(MusicId::NONE);
}
