/*
 * Turns fractional display scale factors into whole ones, both through Qt's rounding policy and by
 * rewriting the scale variables in the environment, which must happen before the Qt application is
 * constructed.
 */
#include "platform/wnd/app_scale.h"

#include <cmath>

#include <QByteArray>
#include <QGuiApplication>
#include <QList>

namespace {

// The factor as text, rounded, or the text unchanged when it is not a number.
QByteArray RoundedFactor(const QByteArray& text) {
    bool ok = false;
    const double ratio = text.toDouble(&ok);
    if (!ok || !std::isfinite(ratio) || ratio <= 0)
        return text;
    return QByteArray::number(WholeScaleFactor(ratio));
}

// "1.5;2" or "HDMI-1=1.5;DP-2=2", each factor rounded.
QByteArray RoundedScreenFactors(const QByteArray& list) {
    QList<QByteArray> entries = list.split(';');
    for (QByteArray& entry : entries) {
        const qsizetype equals = entry.lastIndexOf('=');
        // Without '=' lastIndexOf gives -1, so the prefix is empty and the whole entry is the
        // factor; "DP-2=1.5" becomes "DP-2=2".
        entry = entry.left(equals + 1) + RoundedFactor(entry.mid(equals + 1));
    }
    return entries.join(';');
}

void RoundVariable(const char* name, QByteArray (*round)(const QByteArray&)) {
    if (qEnvironmentVariableIsSet(name))
        qputenv(name, round(qgetenv(name)));
}

} // namespace

int WholeScaleFactor(double ratio) {
    // Negated so that NaN also gives 1. 1.49 gives 1, 1.5 gives 2 and 2.4 gives 2.
    if (!(ratio >= 1.5))
        return 1;
    return static_cast<int>(std::floor(ratio + 0.5));
}

void UseWholeScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    RoundVariable("QT_SCALE_FACTOR", RoundedFactor);
    RoundVariable("QT_SCREEN_SCALE_FACTORS", RoundedScreenFactors);
}
