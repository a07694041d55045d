// The runner's record of what a run sounded like.
#include "platform/headless/audio_recorder.h"

#include <utility>

std::vector<SoundId> AudioRecorder::takeStarted()
{
    std::vector<SoundId> taken;
    taken.swap(started_);
    return taken;
}
