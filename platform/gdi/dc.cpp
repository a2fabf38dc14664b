/*
 * Keeps what a device context draws with and decides which image it draws on. Setters swap one
 * field of the current State, and SaveDC and RestoreDC copy that State as a whole. Selecting a
 * pen, brush or font also copies its attributes into the State, where drawing calls find them.
 * Surface() picks the image to write and Source() the one to read, an attached image going before
 * a selected bitmap. A drawing call ends in Present(), which passes the touched rectangle to
 * OnDrawn.
 */
#include "platform/gdi/dc.h"

#include "platform/gdi/dc_impl.h"
#include "platform/gdi/dc_pixels.h"
#include "platform/gdi/dc_qt.h"
#include "platform/gdi/font_qt.h"
#include "platform/gdi/gdi_qt.h"

CDC::CDC() : m_hDC(this), m_hAttribDC(this), m_impl(std::make_unique<Impl>(*this)) {}

CDC::~CDC() = default;

// Leaves `target` alone, which is why DeleteDC clears it separately. The pen and brush attributes
// are not read from the stock objects: the defaults in State have to match BLACK_PEN and
// WHITE_BRUSH.
void CDC::Impl::Reset() {
    state = State{};
    state.pen = static_cast<CPen*>(GetStockObject(BLACK_PEN));
    state.brush = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
    state.font = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    saved.clear();
}

BOOL CDC::CreateCompatibleDC(CDC*) {
    DeleteDC();
    return TRUE;
}

BOOL CDC::DeleteDC() {
    m_impl->target = nullptr;
    m_impl->Reset();
    return TRUE;
}

// The one way in to a DC's state, for the Qt side of DCs.
struct DcAccess {
    static CDC::Impl& ImplOf(const CDC& dc) { return *dc.m_impl; }
};

// Sets the clip of the current state only; states already saved keep theirs, and RestoreDC brings
// those back. A bitmap selected earlier stays in the state and becomes the surface again after
// DetachImage.
void AttachImage(CDC& dc, QImage* target, const QRegion& clip) {
    auto& impl = DcAccess::ImplOf(dc);
    impl.target = target;
    impl.state.clip = clip;
}

void DetachImage(CDC& dc) {
    auto& impl = DcAccess::ImplOf(dc);
    impl.target = nullptr;
    impl.state.clip = QRegion();
}

QImage* Surface(const CDC& dc) {
    return DcAccess::ImplOf(dc).Surface();
}

QImage* CDC::Impl::Surface() const {
    QImage* surface = target != nullptr ? target : state.bitmapImage.get();
    if (surface == nullptr || surface->isNull()) {
        return nullptr;
    }
    // Converted in place through the shared pointer, so every holder of this image sees the 32-bit
    // version from now on.
    if (surface == state.bitmapImage.get() && surface->format() == QImage::Format_Indexed8) {
        *surface = surface->convertToFormat(QImage::Format_RGB32);
    }
    // The pixel writers address 32-bit pixels; any other layout would be written wrongly.
    const QImage::Format format = surface->format();
    const bool wide = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
    return wide ? surface : nullptr;
}

const QImage* CDC::Impl::Source() const {
    const QImage* picture = state.bitmapImage.get();
    // Returned before Surface() can run, because that would convert the picture merely for being
    // read.
    if (target == nullptr && picture != nullptr && picture->format() == QImage::Format_Indexed8) {
        return picture;
    }
    return Surface();
}

CPen* CDC::SelectObject(CPen* pen) {
    if (pen == nullptr) {
        return nullptr;
    }
    CPen* previous = m_impl->state.pen;
    m_impl->state.pen = pen;
    // A snapshot: LineTo and RoundRect use these values, so a later change to the pen shows only
    // once it is selected again.
    m_impl->state.penAttrs = {pen->Style(), pen->Width(), pen->Color()};
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (brush == nullptr) {
        return nullptr;
    }
    CBrush* previous = m_impl->state.brush;
    m_impl->state.brush = brush;
    m_impl->state.brushAttrs = {brush->IsHollow(), brush->Color()};
    return previous;
}

CFont* CDC::SelectObject(CFont* font) {
    if (font == nullptr) {
        return nullptr;
    }
    CFont* previous = m_impl->state.font;
    m_impl->state.font = font;
    // Without a created font this stays empty, and CurrentQFont falls back to the system font.
    m_impl->state.qfont = font->IsCreated() ? std::optional<QFont>(GetQFont(*font)) : std::nullopt;
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (bitmap == nullptr || m_impl->target != nullptr) {
        return nullptr;
    }
    CBitmap* previous = m_impl->state.bitmap;
    m_impl->state.bitmap = bitmap;
    // The shared pointer keeps the pixels alive while this state or a saved copy of it holds them.
    m_impl->state.bitmapImage = BitmapImage(*bitmap);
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
    m_impl->saved.push_back(m_impl->state);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    const int depth = static_cast<int>(m_impl->saved.size());
    // With three saves, -1 gives 3 + 1 - 1 = 3, the latest, and -3 gives 1, the first; -4 gives 0
    // and is refused.
    const int level = saved < 0 ? depth + 1 + saved : saved;
    if (saved == 0 || level < 1 || level > depth) {
        return FALSE;
    }
    m_impl->state = m_impl->saved[static_cast<std::size_t>(level - 1)];
    // Drops the restored save too: after RestoreDC(2) at depth 3, only save 1 remains.
    m_impl->saved.resize(static_cast<std::size_t>(level - 1));
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF previous = m_impl->state.textColor;
    m_impl->state.textColor = color;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF previous = m_impl->state.bkColor;
    m_impl->state.bkColor = color;
    return previous;
}

int CDC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    const int previous = m_impl->state.bkMode;
    m_impl->state.bkMode = mode;
    return previous;
}

POINT CDC::MoveTo(int x, int y) {
    const POINT previous = m_impl->state.position;
    m_impl->state.position = {x, y};
    return previous;
}

COLORREF CDC::GetTextColor() const {
    return m_impl->state.textColor;
}

int CDC::GetBkMode() const {
    return m_impl->state.bkMode;
}

POINT CDC::GetCurrentPosition() const {
    return m_impl->state.position;
}

CPen* CDC::GetCurrentPen() const {
    return m_impl->state.pen;
}

void CDC::OnDrawn(const RECT&) {}

void CDC::Impl::Present(const DcPixelWriter& out) {
    if (out.Touched()) {
        owner.OnDrawn(out.TouchedRect());
    }
}

QFont CDC::Impl::CurrentQFont() const {
    return state.qfont ? *state.qfont : SystemQFont();
}
