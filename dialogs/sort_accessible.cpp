#include "dialogs/sort_accessible.h"

#include "dialogs/sort.h"
#include "game/sort_mode.h"
#include "store/hero_store.h"

namespace {

std::string Ranked(int row, const std::string& name, int score) {
    return "第" + std::to_string(row) + "名 " + name + " " + std::to_string(score) + "分";
}

} // namespace

// The same rows the dialog paints: in entry mode the stored entries from the new row on sit
// one row lower, and the stored tenth is not shown.
std::string CSortAccessible::RowText(int row) const {
    const bool entry = m_sort.m_nMode == SORT_ENTRY;
    if (entry && row == m_sort.m_nNewRank)
        return Ranked(row, "新纪录，在姓名框输入姓名", m_sort.m_nNewScore);
    const int rank = entry && row > m_sort.m_nNewRank ? row - 1 : row;
    return Ranked(row, ReadHeroName(rank, m_sort.m_szDefaultName), ReadHeroPoint(rank));
}

SAccessibleCell CSortAccessible::AccessibleCell(int row, int) const {
    SAccessibleCell cell;
    cell.name = RowText(row + 1);
    cell.rect = {5, 27 + 22 * row, 235, 49 + 22 * row};
    return cell;
}
