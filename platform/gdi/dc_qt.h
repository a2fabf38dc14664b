#pragma once
// The Qt side of device contexts, for the layer and its tests only: drawing into an image the
// DC does not own (a window's), and reaching the image a DC draws into.

#include "platform/gdi/dc.h"

#include <QImage>
#include <QRegion>

// Draws from now on into `*target` (kept, not owned), limited to `clip` (image coordinates; an
// empty region means the whole image); the selections and attributes stay as they are. The
// image is Format_RGB32 or ARGB32; one of any other format is not drawn into.
void AttachImage(CDC& dc, QImage* target, const QRegion& clip = QRegion());

// Ends the attachment; the surface is then empty.
void DetachImage(CDC& dc);

// The image drawing goes to, or null when the surface is empty or not 32-bit.
QImage* Surface(const CDC& dc);
