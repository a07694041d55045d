#include <gtest/gtest.h>

#include "screens/text_pages.h"

TEST(TextPages, TheMarkerPointsOnlyWherePagesAre)
{
    const std::pair<int32_t, const char*> cases[]
        = { { 1, "  1 >" }, { 2, "< 2 >" }, { 6, "< 6 >" }, { 7, "< 7  " } };
    for (const auto& [page, marker] : cases)
        EXPECT_EQ(pageMarker(page), marker);
}
