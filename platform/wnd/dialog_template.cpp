/*
 * Turns a dialog resource, stored as JSON, into a plain struct of id, caption, style bits and
 * client size. The loader fetches the bytes and hands them to the parser, which looks up style
 * names in a fixed table and settles the size. Either stage answers with an empty optional on
 * failure, so a caller never gets a half-read template.
 */
#include "platform/wnd/dialog_template.h"

#include "platform/resources.h"
#include "platform/wnd/dialog_template_qt.h"
#include "platform/wnd/wnd_defs.h"

#include <array>
#include <string_view>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct StyleName {
    std::string_view name;
    DWORD bits;
};

constexpr std::array kStyleNames = {
    StyleName{"WS_POPUP", WS_POPUP},
    StyleName{"WS_CHILD", WS_CHILD},
    StyleName{"WS_VISIBLE", WS_VISIBLE},
    StyleName{"WS_CAPTION", WS_CAPTION},
    StyleName{"WS_BORDER", WS_BORDER},
    StyleName{"WS_SYSMENU", WS_SYSMENU},
    StyleName{"WS_MINIMIZEBOX", WS_MINIMIZEBOX},
    StyleName{"DS_MODALFRAME", DS_MODALFRAME},
    StyleName{"DS_SETFONT", DS_SETFONT},
    StyleName{"DS_FIXEDSYS", DS_FIXEDSYS},
};

DWORD StyleOf(const QJsonArray& names) {
    DWORD style = 0;
    // A value that is not a string becomes empty text, matches no table entry and adds no bits.
    for (const QJsonValue& name : names) {
        const std::string text = name.toString().toStdString();
        for (const StyleName& known : kStyleNames) {
            if (known.name == text)
                style |= known.bits;
        }
    }
    return style;
}

// Dialog units to pixels at the usual base units of 6 × 13 pixels.
int PixelsFromUnits(int units, int base, int divisor) {
    // Multiplies before dividing so that only the final result is truncated: 35 units across give
    // 35 * 6 / 4 = 52, whereas 35 / 4 * 6 would give 48.
    return units * base / divisor;
}

} // namespace

std::optional<DialogTemplate> ParseDialogTemplate(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    DialogTemplate result;
    result.id = object.value(QLatin1String("id")).toInt();
    result.caption = object.value(QLatin1String("caption")).toString().toStdString();
    result.style = StyleOf(object.value(QLatin1String("style")).toArray());
    // The converted "cx" is only the fallback for a missing or non-numeric "clientWidth"; an
    // explicit 0 is kept and rejected by the size check below.
    result.clientWidth =
        object.value(QLatin1String("clientWidth"))
            .toInt(PixelsFromUnits(object.value(QLatin1String("cx")).toInt(), 6, 4));
    result.clientHeight =
        object.value(QLatin1String("clientHeight"))
            .toInt(PixelsFromUnits(object.value(QLatin1String("cy")).toInt(), 13, 8));
    if (result.clientWidth <= 0 || result.clientHeight <= 0)
        return std::nullopt;
    return result;
}

std::optional<DialogTemplate> LoadDialogTemplate(int id) {
    const QByteArray bytes = LoadResourceBytes(ResourceKind::Dialog, id);
    if (bytes.isEmpty())
        return std::nullopt;
    return ParseDialogTemplate(bytes);
}
