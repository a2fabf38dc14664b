#include "dialogs/sort.h"

#include "dialogs/typed_entry.h"
#include "game/sort_mode.h"
#include "platform/shell/system.h"
#include "platform/wnd/app.h"
#include "platform/wnd/wnd_dc.h"
#include "res/resource.h"
#include "store/hero_store.h"

#include <cstdio>
#include <string>

namespace {

constexpr COLORREF kEntryText = RGB(29, 109, 163);

// The name and score cells of row `row` (1..10): the band between its two rules.
RECT NameCell(int row) {
    return RECT{75, 5 + 22 * row, 155, 27 + 22 * row};
}

RECT ScoreCell(int row) {
    return RECT{155, 5 + 22 * row, 235, 27 + 22 * row};
}

std::string Decimal(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

void DrawInCell(CDC& dc, const std::string& text, RECT cell) {
    dc.DrawText(text, &cell, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
}

} // namespace

IMPLEMENT_DYNAMIC(CSort, CDialog)

CSort::CSort() : CDialog(IDD_SORT), m_nMode(SORT_VIEW), m_nNewScore(0), m_nNewRank(0) {
    DWORD size = sizeof m_szDefaultName;
    if (!GetComputerNameA(m_szDefaultName, &size))
        m_szDefaultName[0] = '\0';
    OnCommandRoute(ID_SORT_OK, &CSort::OnButtonOK);
}

CSort::~CSort() {
    SetAccessibleContent(*this, nullptr);
    if (m_nMode == SORT_ENTRY)
        DropTypedEntry();
}

const char* UnsavedEntryText(ProfileFailure::Cause cause) {
    switch (cause) {
    case ProfileFailure::Cause::Locked:
        return "   另一个游戏正在保存成绩,您的成绩没有保存!   ";
    case ProfileFailure::Cause::DiskFull:
        return "   磁盘已满,您的成绩没有保存!   ";
    case ProfileFailure::Cause::Unwritable:
        break;
    }
    return "   成绩文件无法写入,您的成绩没有保存!   ";
}

int CSort::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_nMode == SORT_ENTRY)
        CreateNameBox();
    m_btnOK.Create("确 定", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{165, 255, 235, 275}, this,
                   ID_SORT_OK);
    // Enter after typing a name is the player confirming it: it saves, as the button does.
    if (m_nMode == SORT_ENTRY)
        SetDefID(ID_SORT_OK);
    SetAccessibleName(m_btnOK, "确定");
    SetAccessibleContent(*this, &m_accessible);
    return 0;
}

// The rank is decided here once. A table that changed since the score qualified, so that it
// now has no place, leaves nothing to enter: the dialog then only shows the table.
void CSort::CreateNameBox() {
    m_nNewRank = FindHeroRank(m_nNewScore);
    if (m_nNewRank == 0) {
        m_nMode = SORT_VIEW;
        return;
    }
    const int r = m_nNewRank;
    m_editName.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                      RECT{75, 22 * r + 6, 155, 22 * r + 27}, this, ID_SORT_NAME);
    m_editName.SetWindowText(m_szDefaultName);
    SetAccessibleName(m_editName, "姓名");
    OpenTypedEntry(r, m_nNewScore, m_szDefaultName);
}

void CSort::OnPaint() {
    CPaintDC dc(this);
    DrawBackground(&dc);
    DrawEntries(dc);
}

// Rows below the new entry show the stored entry one rank up; the stored tenth is left out,
// since saving drops it. The table is read once for the paint, all of it from one version of
// the file.
void CSort::DrawEntries(CDC& dc) {
    const HeroTable table = ReadHeroTable(m_szDefaultName);
    dc.SetTextColor(kEntryText);
    dc.SetBkMode(TRANSPARENT);
    const bool entry = m_nMode == SORT_ENTRY;
    const int stored = entry ? 9 : 10;
    for (int rank = 1; rank <= stored; ++rank) {
        const int row = entry && rank >= m_nNewRank ? rank + 1 : rank;
        DrawInCell(dc, table[rank - 1].name, NameCell(row));
        DrawInCell(dc, Decimal(table[rank - 1].point), ScoreCell(row));
    }
    if (entry)
        DrawInCell(dc, Decimal(m_nNewScore), ScoreCell(m_nNewRank));
}

BOOL CSort::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_nMode == SORT_ENTRY && LOWORD(wParam) == ID_SORT_NAME && HIWORD(wParam) == EN_CHANGE)
        NoteTypedName(m_editName.GetWindowTextString());
    return CDialog::OnCommand(wParam, lParam);
}

// The game plays on either way; the player learns why the entry is gone, and standard error
// keeps its line.
void CSort::OnButtonOK() {
    ProfileFailure failure;
    if (m_nMode == SORT_ENTRY && !ConfirmTypedEntry(m_editName.GetWindowTextString(), &failure)) {
        CWnd* main = AfxGetMainWnd();
        const std::string caption = main ? main->GetWindowTextString() : AfxGetAppName();
        MessageBox(UnsavedEntryText(failure.cause), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
    CDialog::OnOK();
}

void CSort::OnCancel() {
    if (m_nMode == SORT_ENTRY)
        DropTypedEntry();
    CDialog::OnCancel();
}

void OpenLeaderboardDialog(int score, int mode) {
    CSort dialog;
    if (mode == SORT_VIEW) {
        dialog.m_nMode = SORT_VIEW;
        dialog.m_nNewScore = score;
        dialog.DoModal();
        return;
    }
    if (!IsHighScore(score))
        return;
    dialog.m_nMode = SORT_ENTRY;
    dialog.m_nNewScore = score;
    dialog.DoModal();
}
