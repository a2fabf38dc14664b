// The sounds keep their character: no click at either end, a blip that dies away, a tune
// that grows, and a soft time-out chime.

#include "game/game_sound.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "resource_readers.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

std::vector<int> SamplesOf(int id) {
    return ParseWave(LoadResourceBytes(ResourceKind::Wave, id)).Samples();
}

// Samples are centred on zero, so the largest absolute value measures loudness in both directions;
// an empty range gives 0.
int PeakOf(std::vector<int>::const_iterator first, std::vector<int>::const_iterator last) {
    int peak = 0;
    for (auto it = first; it != last; ++it)
        peak = std::max(peak, std::abs(*it));
    return peak;
}

TEST(ResourceSounds, StartAndEndAtSilence) {
    for (const SGameSound& sound : kGameSounds) {
        const int id = sound.resourceId;
        SCOPED_TRACE(id);
        const std::vector<int> samples = SamplesOf(id);
        // An assertion, since front() and back() on an empty vector are undefined.
        ASSERT_FALSE(samples.empty());
        EXPECT_EQ(samples.front(), 0);
        EXPECT_EQ(samples.back(), 0);
    }
}

TEST(ResourceSounds, MatchBlipHasFadedInItsLastQuarter) {
    const std::vector<int> samples = SamplesOf(IDR_WAVE_MATCH);
    // Five samples or more leave at least one in the last quarter (5 / 4 = 1), so its peak is
    // never that of an empty range.
    ASSERT_GT(samples.size(), 4u);
    const auto lastQuarter = samples.end() - static_cast<long>(samples.size() / 4);
    // Multiplying keeps the tenth in whole numbers: against an overall peak of 100, a last quarter
    // of 9 passes and 10 fails.
    EXPECT_LT(PeakOf(lastQuarter, samples.end()) * 10, PeakOf(samples.begin(), samples.end()));
}

TEST(ResourceSounds, LevelTuneIsLoudestInItsSecondHalf) {
    const std::vector<int> samples = SamplesOf(IDR_WAVE_LEVEL);
    const auto middle = samples.begin() + static_cast<long>(samples.size() / 2);
    EXPECT_GT(PeakOf(middle, samples.end()), PeakOf(samples.begin(), middle));
}

TEST(ResourceSounds, TimeOutPeaksAtAboutAFifthOfFullScale) {
    const std::vector<int> samples = SamplesOf(IDR_WAVE_TIMEOUT);
    const int peak = PeakOf(samples.begin(), samples.end());
    // In 8-bit units, a fifth of 128 is 25.6, so the peak has to be 25 or 26.
    EXPECT_GE(peak, 25);
    EXPECT_LE(peak, 26);
}

} // namespace
