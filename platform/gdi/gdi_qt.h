#pragma once
// The Qt side of the drawing objects, for the layer and its tests only: a bitmap's pixels as a
// Qt image.

#include "platform/gdi/gdi.h"

#include <memory>

#include <QImage>

// The pixels, shared with every device context that has the bitmap selected; null when empty.
std::shared_ptr<QImage> BitmapImage(const CBitmap& bitmap);

// Makes the bitmap hold exactly these pixels: converted to 32 bits, except that a paletted
// image stays paletted (its table filled up to 256 colours with black) until a device context
// draws into it; empty for a null image.
void SetBitmapImage(CBitmap& bitmap, const QImage& image);
