/*
 * Plays one recorded demo a call, worlds 1, 2, 3 and then 1 again, until one fails; later calls do
 * nothing.
 */
#include "programs/recorded_demos.h"

#include <utility>

#include "programs/replay_viewer.h"

namespace
{

constexpr int DEMO_WORLDS = 3;

} // namespace

RecordedDemos::RecordedDemos(std::string dataFolder, DisplayServices& shown)
    : dataFolder_(std::move(dataFolder))
    , shown_(shown)
{
}

void RecordedDemos::play()
{
    if (broken_)
        return;
    // An empty data folder means the current one.
    std::string folder = dataFolder_.empty() ? "." : dataFolder_;
    std::string file = folder + "/data/demo/world" + std::to_string(world_) + ".rec";
    broken_ = !playDemoRecording(file, dataFolder_, shown_);
    world_ = world_ % DEMO_WORLDS + 1;
}
