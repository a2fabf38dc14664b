#pragma once
// The Qt side of dialog templates, for the layer and its tests only: a template read from its
// JSON text.

#include "platform/wnd/dialog_template.h"

#include <QByteArray>

// The template the JSON text describes, as LoadDialogTemplate gives it; none when it is not a
// JSON object with a positive size.
std::optional<DialogTemplate> ParseDialogTemplate(const QByteArray& json);
