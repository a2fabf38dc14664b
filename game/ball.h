#pragma once
// One cell of the board: the ball it holds, whether that ball is still on the board, and
// where the cell sits on the screen.

#include "base/object.h"
#include "base/types.h"

class CBitmap;
class CDC;

class CBall : public CObject {
public:
    // Paints the ball from the sheet (column m_bSelected, row m_nFace) with its frame and,
    // while hovered, its three hover rings; FALSE, drawing nothing, for a ball off the board.
    // The drawing lives with the window side, so the rules never link a drawing layer.
    BOOL Draw(CDC* pDC, CBitmap* pSheet);

    int m_bSelected = 0; // 1: shows the highlighted picture
    int m_nFace = 0;     // row of the ball's picture in the ball sheet
    BYTE m_bAlive = 1;   // 1 while the ball is on the board
    BYTE m_bHover = 0;   // 1 while the hover frame is drawn around it
    int m_nX = 0;        // left pixel of the cell in the client area
    int m_nY = 0;        // top pixel of the cell
    int m_nWidth = 0;
    int m_nHeight = 0;
    COLORREF m_crFrame = 0; // colour of the 1-pixel frame around the cell
};
