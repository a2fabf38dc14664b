#include "platform/gdi/dc.h"

#include "platform/gdi/dc_pixels.h"
#include "platform/gdi/font_qt.h"
#include "platform/gdi/gdi_qt.h"

#include <cstring>

CDC::CDC() : m_hDC(this), m_hAttribDC(this) {
    ResetState();
}

CDC::~CDC() = default;

void CDC::ResetState() {
    m_state = State{};
    m_state.pen = static_cast<CPen*>(GetStockObject(BLACK_PEN));
    m_state.brush = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
    m_state.font = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    m_saved.clear();
}

BOOL CDC::CreateCompatibleDC(CDC*) {
    DeleteDC();
    return TRUE;
}

BOOL CDC::DeleteDC() {
    m_target = nullptr;
    ResetState();
    return TRUE;
}

void CDC::AttachImage(QImage* target, const QRegion& clip) {
    m_target = target;
    m_state.clip = clip;
}

void CDC::DetachImage() {
    m_target = nullptr;
    m_state.clip = QRegion();
}

QImage* CDC::Surface() const {
    QImage* surface = m_target != nullptr ? m_target : m_state.bitmapImage.get();
    if (surface == nullptr || surface->isNull()) {
        return nullptr;
    }
    // The pixel writers address 32-bit pixels; any other layout would be written wrongly.
    const QImage::Format format = surface->format();
    const bool wide = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
    return wide ? surface : nullptr;
}

CPen* CDC::SelectObject(CPen* pen) {
    if (pen == nullptr) {
        return nullptr;
    }
    CPen* previous = m_state.pen;
    m_state.pen = pen;
    m_state.penAttrs = {pen->Style(), pen->Width(), pen->Color()};
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (brush == nullptr) {
        return nullptr;
    }
    CBrush* previous = m_state.brush;
    m_state.brush = brush;
    m_state.brushAttrs = {brush->IsHollow(), brush->Color()};
    return previous;
}

CFont* CDC::SelectObject(CFont* font) {
    if (font == nullptr) {
        return nullptr;
    }
    CFont* previous = m_state.font;
    m_state.font = font;
    m_state.qfont = font->IsCreated() ? std::optional<QFont>(GetQFont(*font)) : std::nullopt;
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (bitmap == nullptr || m_target != nullptr) {
        return nullptr;
    }
    CBitmap* previous = m_state.bitmap;
    m_state.bitmap = bitmap;
    m_state.bitmapImage = BitmapImage(*bitmap);
    return previous;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (auto* pen = dynamic_cast<CPen*>(object)) {
        return SelectObject(pen);
    }
    if (auto* brush = dynamic_cast<CBrush*>(object)) {
        return SelectObject(brush);
    }
    if (auto* font = dynamic_cast<CFont*>(object)) {
        return SelectObject(font);
    }
    if (auto* bitmap = dynamic_cast<CBitmap*>(object)) {
        return SelectObject(bitmap);
    }
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) {
    return SelectObject(GetStockObject(index));
}

int CDC::SaveDC() {
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    const int depth = static_cast<int>(m_saved.size());
    const int level = saved < 0 ? depth + 1 + saved : saved;
    if (saved == 0 || level < 1 || level > depth) {
        return FALSE;
    }
    m_state = m_saved[static_cast<std::size_t>(level - 1)];
    m_saved.resize(static_cast<std::size_t>(level - 1));
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF previous = m_state.textColor;
    m_state.textColor = color;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF previous = m_state.bkColor;
    m_state.bkColor = color;
    return previous;
}

int CDC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    const int previous = m_state.bkMode;
    m_state.bkMode = mode;
    return previous;
}

POINT CDC::MoveTo(int x, int y) {
    const POINT previous = m_state.position;
    m_state.position = {x, y};
    return previous;
}

void CDC::OnDrawn(const RECT&) {}

void CDC::Present(const DcPixelWriter& out) {
    if (out.Touched()) {
        OnDrawn(out.TouchedRect());
    }
}

QFont CDC::CurrentQFont() const {
    return m_state.qfont ? *m_state.qfont : SystemQFont();
}

QString CDC::DecodeText(LPCSTR text, int count) const {
    if (text == nullptr) {
        return {};
    }
    const qsizetype length = count < 0 ? static_cast<qsizetype>(std::strlen(text)) : count;
    return QString::fromUtf8(text, length);
}
