#pragma once
#include <string>

#include "platform/display_services.h"
#include "platform/menu_demos.h"

// The demos shipped with the data (data/demo/world1.rec ... world3.rec), one
// world after another, shown by the viewer on `shown`. One that cannot be played
// ends them for the run, said once on stderr.
class RecordedDemos final : public MenuDemos
{
public:
    RecordedDemos(std::string dataFolder, DisplayServices& shown);
    void play() override;

private:
    std::string dataFolder_;
    DisplayServices& shown_;
    int world_ = 1;
    bool broken_ = false;
};
