#pragma once
// The installed families the Song face "宋体" stands for, best first: the bitmap-hinted faces
// that draw Chinese crisply at the game's small sizes, then the outline face. Plain names, so
// that the benchmarks' reference programs can resolve the face as the game does.

#include <array>

inline constexpr std::array<const char*, 4> kSongFamilies = {
    "SimSun", "WenQuanYi Zen Hei Sharp", "WenQuanYi Bitmap Song", "AR PL UMing CN"};
