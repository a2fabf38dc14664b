#pragma once
// A small memory DC for pixel tests, read and written as pictures: one character a pixel,
// rows separated by '\n'.

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"

#include <map>
#include <string>

class Canvas {
public:
    // A width × height surface filled with the colour of '.'.
    Canvas(int width, int height, std::map<char, COLORREF> palette)
        : m_palette(std::move(palette)) {
        m_bitmap.CreateCompatibleBitmap(nullptr, width, height);
        m_dc.CreateCompatibleDC(nullptr);
        m_dc.SelectObject(&m_bitmap);
        CBrush ground(m_palette.at('.'));
        const RECT all{0, 0, width, height};
        m_dc.FillRect(&all, &ground);
    }

    CDC& dc() { return m_dc; }

    // The surface as a picture; '?' for a colour outside the palette.
    std::string Picture() const {
        const SIZE size = m_bitmap.GetBitmapSize();
        std::string text;
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                text += At(x, y);
            }
            text += '\n';
        }
        return text;
    }

    // The letter of one pixel's colour.
    char At(int x, int y) const { return Letter(m_dc.GetPixel(x, y)); }

    // Paints the picture's pixels onto the surface, row by row from (0, 0).
    void Paint(const std::string& picture) {
        int x = 0;
        int y = 0;
        for (char c : picture) {
            if (c == '\n') {
                x = 0;
                ++y;
                continue;
            }
            m_dc.SetPixel(x++, y, m_palette.at(c));
        }
    }

private:
    char Letter(COLORREF color) const {
        for (const auto& [letter, value] : m_palette) {
            if (value == color) {
                return letter;
            }
        }
        return '?';
    }

    std::map<char, COLORREF> m_palette;
    CBitmap m_bitmap;
    CDC m_dc;
};

// Joins picture rows given one per string.
inline std::string Rows(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows) {
        text += row;
        text += '\n';
    }
    return text;
}
