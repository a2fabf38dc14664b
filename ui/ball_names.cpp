#include "ui/ball_names.h"

#include "game/orba_game.h"

#include <array>
#include <cstddef>

namespace {

// In sheet order; no two alike, so a pair is told by its name alone.
constexpr std::array<const char*, kMaxFaces> kFaceNames = {
    "格子拉链", "牛仔拉链", "拉链", "黑拉链", "星光", "时钟",   "圆环", "斜条纹",   "紫色滴漆",
    "绿色滴漆", "立方体",   "窗口", "灯泡",   "地图", "行人",   "画笔", "高音谱号", "气泡",
    "粉色星芒", "彩虹漩涡", "月牙", "女孩",   "菱形", "薄荷糖", "三角", "双齿轮",   "齿轮",
    "蓝色漩涡", "放射线",   "流星", "火焰",   "西瓜", "下箭头", "光环", "白云",     "巧克力",
};

} // namespace

const char* BallFaceName(int face) {
    return face >= 0 && face < kMaxFaces ? kFaceNames[static_cast<std::size_t>(face)] : "未知";
}
