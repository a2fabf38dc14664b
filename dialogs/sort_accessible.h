#pragma once
// The leaderboard as a screen reader hears it: its ten rows, each read as rank, name and score.

#include "platform/wnd/accessible.h"

#include <string>

class CSort;

class CSortAccessible final : public IAccessibleContent {
public:
    // Describes `sort`, which must outlive it.
    explicit CSortAccessible(const CSort& sort) : m_sort(sort) {}

    std::string AccessibleTableName() const override { return "排行榜"; }
    int AccessibleTableRows() const override { return 10; }
    int AccessibleTableColumns() const override { return 1; }
    RECT AccessibleTableRect() const override { return {5, 27, 235, 247}; }
    SAccessibleCell AccessibleCell(int row, int column) const override;
    void ActivateAccessibleCell(int, int) override {}
    int AccessibleItemCount() const override { return 0; }
    SAccessibleItem AccessibleItem(int) const override { return {}; }
    void ActivateAccessibleItem(int) override {}

    // Row `row` (1..10) as it reads: the stored entry shown there, or the new score's row.
    std::string RowText(int row) const;

private:
    const CSort& m_sort;
};
