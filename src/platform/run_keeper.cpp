/*
 * Holds one global pointer to the keeper, null until installed, never deleted here.
 */
#include "platform/run_keeper.h"

namespace
{

RunKeeper* installed = nullptr;

} // namespace

void installRunKeeper(RunKeeper* keeper)
{
    installed = keeper;
}

RunKeeper* runKeeper()
{
    return installed;
}
