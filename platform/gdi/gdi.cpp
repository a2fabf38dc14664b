/*
 * Manages the life of pens, brushes and bitmaps, and hands out the shared stock objects. A
 * successful create call stores the values and sets the created flag; DeleteObject resets them
 * through the virtual Release, except on stock objects. Bitmap pixels sit behind a shared pointer
 * that the Qt side reaches through BitmapAccess. GetStockObject builds the stock set on its first
 * call for a known index, and fills in the GUI font later, once an application runs.
 */
#include "platform/gdi/gdi.h"

#include "platform/gdi/dib.h"
#include "platform/gdi/font_qt.h"
#include "platform/gdi/gdi_qt.h"
#include "platform/resources.h"

#include <QGuiApplication>

BOOL CGdiObject::DeleteObject() {
    // A second call finds the flag cleared and returns FALSE, so Release runs once per creation.
    if (m_stock || !m_created) {
        return FALSE;
    }
    Release();
    m_created = false;
    return TRUE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    // The style is tested before anything is stored, so a refused call leaves the pen as it was.
    if (style != PS_SOLID && style != PS_INSIDEFRAME && style != PS_NULL) {
        return FALSE;
    }
    m_style = style;
    m_width = width < 1 ? 1 : width;
    m_color = color;
    SetCreated(true);
    return TRUE;
}

// Going back to PS_NULL makes an emptied pen that is still referenced paint nothing.
void CPen::Release() {
    m_style = PS_NULL;
    m_width = 1;
    m_color = 0;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    m_hollow = false;
    m_color = color;
    SetCreated(true);
    return TRUE;
}

// Unlike an empty brush, which is hollow too, this one counts as created, so DeleteObject returns
// TRUE for it.
BOOL CBrush::CreateHollowBrush() {
    m_hollow = true;
    m_color = 0;
    SetCreated(true);
    return TRUE;
}

void CBrush::Release() {
    m_hollow = true;
    m_color = 0;
}

struct CBitmap::Pixels {
    QImage image;
};

namespace {

// Pictures keep their palette, a byte a pixel; drawing converts them to 32 bits.
QImage KeptPixels(const QImage& image) {
    if (image.format() != QImage::Format_Indexed8)
        return image.convertToFormat(QImage::Format_RGB32);
    QImage paletted = image;
    QList<QRgb> palette = paletted.colorTable();
    // Padding to 256 entries gives every possible pixel byte a colour. Setting the table detaches
    // `paletted`, so the caller's image keeps its own.
    palette.resize(256, qRgb(0, 0, 0));
    paletted.setColorTable(palette);
    return paletted;
}

} // namespace

// The one way in to a bitmap's pixels, for the Qt side of bitmaps.
struct BitmapAccess {
    static std::shared_ptr<QImage> Image(const CBitmap& bitmap) {
        const std::shared_ptr<CBitmap::Pixels>& pixels = bitmap.m_pixels;
        // The returned pointer aims at the image but shares ownership of the whole Pixels, so the
        // image stays alive for its holder even after the bitmap is deleted or reloaded.
        return pixels ? std::shared_ptr<QImage>(pixels, &pixels->image) : nullptr;
    }

    static void SetImage(CBitmap& bitmap, const QImage& image) {
        // A null image, such as ParseDib gives for bad data, empties the bitmap.
        if (image.isNull()) {
            bitmap.DeleteObject();
            return;
        }
        // Fresh Pixels are made instead of overwriting the old ones, so whoever holds the earlier
        // image keeps it unchanged.
        bitmap.m_pixels = std::make_shared<CBitmap::Pixels>(CBitmap::Pixels{KeptPixels(image)});
        bitmap.SetCreated(true);
    }
};

std::shared_ptr<QImage> BitmapImage(const CBitmap& bitmap) {
    return BitmapAccess::Image(bitmap);
}

void SetBitmapImage(CBitmap& bitmap, const QImage& image) {
    BitmapAccess::SetImage(bitmap, image);
}

BOOL CBitmap::LoadBitmap(UINT id) {
    DeleteObject();
    SetBitmapImage(*this, ParseDib(LoadResourceBytes(ResourceKind::Bitmap, static_cast<int>(id))));
    // A failed load shows up here as an empty bitmap, since SetBitmapImage creates nothing from a
    // null image.
    return IsCreated() ? TRUE : FALSE;
}

BOOL CBitmap::LoadBitmap(LPCSTR name) {
    if (name == nullptr || !IS_INTRESOURCE(name)) {
        DeleteObject();
        return FALSE;
    }
    return LoadBitmap(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int cx, int cy) {
    // Emptied before the size is tested, so a failed call does not leave the previous picture
    // behind.
    DeleteObject();
    if (cx <= 0 || cy <= 0) {
        return FALSE;
    }
    QImage image(cx, cy, QImage::Format_RGB32);
    if (image.isNull()) {
        return FALSE;
    }
    image.fill(0xFF000000u);
    SetBitmapImage(*this, image);
    return TRUE;
}

BOOL CBitmap::GetBitmap(BITMAP* bm) const {
    if (bm == nullptr || !m_pixels) {
        return FALSE;
    }
    const QImage& image = m_pixels->image;
    *bm = BITMAP{};
    bm->bmWidth = image.width();
    bm->bmHeight = image.height();
    // Reports the 32-bit form used for drawing, even when the picture is kept as one byte a pixel:
    // a width of 10 gives 40 bytes a row. `bmBits` stays null, so the pixels cannot be reached
    // this way.
    bm->bmWidthBytes = 4 * image.width();
    bm->bmPlanes = 1;
    bm->bmBitsPixel = 32;
    return TRUE;
}

SIZE CBitmap::GetBitmapSize() const {
    if (!m_pixels) {
        return {};
    }
    return {m_pixels->image.width(), m_pixels->image.height()};
}

void CBitmap::Release() {
    m_pixels.reset();
}

namespace {

// The stock objects, made on first use and never destroyed: a window's destructor that runs
// after the application's may still select them.
struct StockObjects {
    CPen whitePen{PS_SOLID, 1, RGB(255, 255, 255)};
    CPen blackPen{PS_SOLID, 1, RGB(0, 0, 0)};
    CPen nullPen{PS_NULL, 1, 0};
    CBrush whiteBrush{RGB(255, 255, 255)};
    CBrush blackBrush{RGB(0, 0, 0)};
    CBrush hollowBrush;
    CFont systemFont; // empty, so it stands for the system font without asking for fonts now
    CFont guiFont;

    StockObjects() {
        hollowBrush.CreateHollowBrush();
        CGdiObject* all[] = {&whitePen,   &blackPen,    &nullPen,    &whiteBrush,
                             &blackBrush, &hollowBrush, &systemFont, &guiFont};
        // The mark blocks DeleteObject but not the create calls, which is why StockFont can still
        // fill `guiFont` later.
        for (CGdiObject* object : all)
            object->MakeStock();
    }
};

StockObjects& Stock() {
    static auto& stock = *new StockObjects;
    return stock;
}

CPen* StockPen(int index) {
    StockObjects& stock = Stock();
    // Any index other than the white or black pen falls to the null pen; GetStockObject lets
    // through only the three pen indexes.
    return index == WHITE_PEN   ? &stock.whitePen
           : index == BLACK_PEN ? &stock.blackPen
                                : &stock.nullPen;
}

CBrush* StockBrush(int index) {
    StockObjects& stock = Stock();
    return index == WHITE_BRUSH   ? &stock.whiteBrush
           : index == BLACK_BRUSH ? &stock.blackBrush
                                  : &stock.hollowBrush;
}

CFont* StockFont(int index) {
    StockObjects& stock = Stock();
    if (index == SYSTEM_FONT)
        return &stock.systemFont;
    // Fonts can be looked up only while a QGuiApplication runs; until then (and after) the
    // empty font stands for the system font.
    if (!stock.guiFont.IsCreated() &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        SetQFont(stock.guiFont, SongQFont(kSongFontPixels));
        stock.guiFont.MakeStock();
    }
    return &stock.guiFont;
}

} // namespace

CGdiObject* GetStockObject(int index) {
    switch (index) {
    case WHITE_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH:
        return StockBrush(index);
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
        return StockPen(index);
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT:
        return StockFont(index);
    default:
        return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ handle) {
    // Empties the object without freeing it; its memory remains its owner's concern.
    return handle == nullptr ? FALSE : handle->DeleteObject();
}
