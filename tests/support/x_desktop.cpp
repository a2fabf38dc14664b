/*
 * Runs the X server, the tray and a window manager as child processes, and learns about windows by
 * running command-line tools and parsing what they print. Start puts the server's number into
 * DISPLAY, which this program and the children started later use, so it comes before all the rest.
 * A tool that fails gives empty output, which the parsers turn into an empty or null result;
 * waiting functions can therefore simply ask again. Window ids travel as strings, decimal from
 * xdotool and from properties read as windows, but hexadecimal from WindowsInside.
 */
#include "x_desktop.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <sys/prctl.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

namespace {

// The cast to an unsigned byte keeps a byte of 0x80 or more from being sign-extended over the
// higher bytes already gathered. Bytes 00 00 00 64 give 100. The caller makes sure that offset + 3
// lies inside `bytes`.
std::uint32_t BigEndian32(const QByteArray& bytes, qsizetype offset) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
    return value;
}

// "0x60000e" or "6291470" as the decimal id that xdotool prints; empty for anything else.
QString DecimalId(const QString& id) {
    bool ok = false;
    // Base 0 lets the prefix decide: "0x60000e" is read as hexadecimal, "6291470" as decimal. Zero
    // is refused because X uses it for "no window".
    const qulonglong value = id.trimmed().toULongLong(&ok, 0);
    return ok && value != 0 ? QString::number(value) : QString();
}

// The window ids of a WINDOW-list value ("window id # 0x400003, 0x60000e"), as decimal ids.
QStringList WindowIds(const QString& value) {
    // An id of 0x0 stays in the list as an empty string, which is how ActiveWindow comes out empty
    // when its property names no window.
    QStringList ids;
    static const QRegularExpression hex("0x[0-9a-fA-F]+");
    for (auto it = hex.globalMatch(value); it.hasNext();)
        ids << DecimalId(it.next().captured());
    return ids;
}

QString RootProperty(const QString& name) {
    const QString out = QString::fromUtf8(RunTool("xprop", {"-notype", "-root", name}));
    if (out.isEmpty() || out.contains(":  not found.") || out.contains("no such atom"))
        return {};
    // Drops the name and the one separator after it: "_NET_ACTIVE_WINDOW: window id # 0x60000e"
    // leaves "window id # 0x60000e".
    return out.mid(name.size() + 1).trimmed();
}

// The number of zero bits below the mask's lowest set bit: 0xff00 gives 8. A zero mask ends the
// loop at once and gives 0; without that test it would never end.
int MaskShift(std::uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

void StartChild(QProcess& process, const QString& program, const QStringList& args,
                QProcess::ProcessChannelMode channels) {
    process.setProcessChannelMode(channels);
    // Runs in the child between fork and exec, and the setting survives the exec. The kernel sends
    // the signal when the thread that started the child ends, not just the process, so start
    // children from a thread that outlives them.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, args);
}

// Does nothing for a process that never started or has already ended, so callers need not keep
// track. It blocks for about four seconds at most: three after the polite request, one after the
// kill.
void StopChild(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

XDesktop::~XDesktop() {
    StopChild(m_trayer);
    StopChild(m_server);
    // A window manager in a session bus of its own ends with its display, and the bus then
    // with it; ending the bus's launcher first would leave both running.
    m_windowManager.waitForFinished(5000);
    // Finds the manager still running only when it outlived its display by five seconds; otherwise
    // this does nothing.
    StopChild(m_windowManager);
}

bool XDesktop::Start(const QString& screen) {
    // Nothing reads the server's messages. Its standard output stays a channel of its own, since
    // the display number is read from there.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    // -displayfd picks a free display and writes its number. -noreset: the server stays as it
    // is while no client is connected, as between two starts of a program.
    StartChild(m_server, "Xvfb",
               {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
               QProcess::SeparateChannels);
    // Output may arrive in pieces, so this waits for a whole line. The wait also fails when the
    // server exits, which ends the loop before the ten seconds are over.
    while (!m_server.canReadLine())
        if (!m_server.waitForReadyRead(10000))
            return false;
    const QByteArray display = m_server.readLine().trimmed();
    if (display.isEmpty())
        return false;
    // A line "99" becomes ":99". A QApplication reads this when it is constructed, so Start must
    // come before that.
    qputenv("DISPLAY", ":" + display);
    return true;
}

bool XDesktop::StartNotificationArea(const QString& align) {
    StopChild(m_trayer);
    StartChild(m_trayer, "trayer",
               {"--edge", "top", "--align", align, "--widthtype", "pixel", "--width", "64",
                "--height", "32"});
    // True means that the program is running, not that its panel is on the screen yet.
    return m_trayer.waitForStarted();
}

void XDesktop::StopNotificationArea() {
    // Skips the polite request of StopChild, so trayer gets no chance to tidy up.
    m_trayer.kill();
    m_trayer.waitForFinished(3000);
}

bool XDesktop::StartWindowManager(const QStringList& command, const QStringList& environment,
                                  int waitMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the first "=" separates: "A=b=c" sets A to "b=c", so values such as bus addresses keep
    // their own equal signs.
    for (const QString& setting : environment)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    m_windowManager.setProcessEnvironment(env);
    StartChild(m_windowManager, command.first(), command.mid(1), QProcess::MergedChannels);
    // The wait also ends when the process exits, so a manager that fails at once does not use up
    // the whole time. `waitMs` bounds each stage and not their sum: AwaitWindowManagerReady starts
    // counting afresh.
    return m_windowManager.waitForStarted() &&
           QTest::qWaitFor(
               [this] {
                   return HasWindowManager() || m_windowManager.state() == QProcess::NotRunning;
               },
               waitMs) &&
           m_windowManager.state() == QProcess::Running && AwaitWindowManagerReady(waitMs);
}

void XDesktop::StopWindowManager() {
    StopChild(m_windowManager);
}

QByteArray XDesktop::WindowManagerOutput() {
    // Reading empties the buffer: a second call returns only what was printed since the first.
    return m_windowManager.readAll();
}

void XDesktop::KillServer() {
    m_server.kill();
    m_server.waitForFinished(3000);
}

QByteArray RunTool(const QString& program, const QStringList& args) {
    QProcess tool;
    tool.start(program, args);
    // Also false when the program could not be started. The wait runs no event loop, so this
    // program's own windows handle no events while a tool runs.
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return {};
    return tool.readAllStandardOutput();
}

// Separate from RunTool because commands such as mousemove print nothing, and an empty result
// there could not be told from a failure.
bool Xdotool(const QStringList& args) {
    QProcess tool;
    tool.start("xdotool", args);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

bool MovePointer(QPoint at) {
    return Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
}

bool Click(QPoint at, int button) {
    // Both commands go to one xdotool run, which carries them out in order, so the pointer is in
    // place before the button goes down.
    return Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                    QString::number(button)});
}

QStringList WindowsNamed(const QString& name) {
    // The anchors make the whole name match. The name itself is read as a regular expression, so
    // it must hold no characters that are special there.
    const QString out =
        QString::fromUtf8(RunTool("xdotool", {"search", "--name", "^" + name + "$"}));
    return out.split('\n', Qt::SkipEmptyParts);
}

QRect WindowRect(const QString& id) {
    const QString info = QString::fromUtf8(RunTool("xwininfo", {"-id", id}));
    // A label that is not found gives 0. Matching is case-sensitive, so "Width" passes over the
    // "Border width" line.
    auto number = [&info](const char* label) {
        const QRegularExpression pattern(QString(label) + ":\\s+(-?\\d+)");
        return pattern.match(info).captured(1).toInt();
    };
    if (info.isEmpty())
        return {};
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
}

bool IsViewable(const QString& id) {
    return RunTool("xwininfo", {"-id", id}).contains("Map State: IsViewable");
}

// Window 0 would name the root window, which is always viewable.
bool IsViewable(WId window) {
    return window != 0 && IsViewable(QString::number(window));
}

QString ViewableWindowOfSize(const QString& name, QSize size) {
    // Each check runs a tool of its own, so a window may close in between; its output is then
    // empty and it is passed over.
    for (const QString& id : WindowsNamed(name))
        if (IsViewable(id) && WindowRect(id).size() == size)
            return id;
    return {};
}

QString AwaitViewableWindowOfSize(const QString& name, QSize size, int waitMs) {
    QString id;
    const bool shown =
        QTest::qWaitFor([&] { return !(id = ViewableWindowOfSize(name, size)).isEmpty(); }, waitMs);
    return shown ? id : QString();
}

QStringList WindowsInside(const QRect& panel, const QString& name) {
    const QString tree = QString::fromUtf8(RunTool("xwininfo", {"-root", "-tree"}));
    // '0x1234 "name": (...)  22x22+0+0  +980+5': size, place in the parent, absolute place.
    static const QRegularExpression line(
        "(0x[0-9a-f]+) "
        "\"([^\"]*)\".*\\s(\\d+)x(\\d+)\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)\\s*$",
        QRegularExpression::MultilineOption);
    QStringList found;
    for (auto it = line.globalMatch(tree); it.hasNext();) {
        const auto m = it.next();
        // The size comes before the absolute place in the line: "22x22+0+0  +980+5" gives a
        // rectangle at (980, 5) of 22 × 22. IsViewable is asked last because it starts another
        // process.
        const QRect rect(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(3).toInt(),
                         m.captured(4).toInt());
        if (m.captured(2) == name && panel.contains(rect) && IsViewable(m.captured(1)))
            found << m.captured(1);
    }
    return found;
}

WId TrayIconWindow() {
    const QWidgetList widgets = QApplication::allWidgets();
    // Qt keeps this widget's class private, so it is recognised by its class name.
    const auto found = std::find_if(widgets.begin(), widgets.end(), [](QWidget* widget) {
        return widget->inherits("QSystemTrayIconSys");
    });
    return found != widgets.end() ? (*found)->winId() : 0;
}

QString WindowProperty(const QString& id, const QString& name) {
    const QString out = QString::fromUtf8(RunTool("xprop", {"-notype", "-id", id, name}));
    if (out.isEmpty() || out.contains(":  not found.") || out.contains("no such atom"))
        return {};
    // "NAME = value", "NAME: value" or "NAME:\n\t\tfield: value\n…".
    const QString value = out.mid(name.size());
    // Cuts at the first separator after the name, so later ones stay in the value:
    // "WM_STATE:\n\t\twindow state: Normal" becomes "window state: Normal", the form WmState looks
    // for.
    return value.mid(value.indexOf(QRegularExpression("[=:]")) + 1).trimmed();
}

QStringList AtomsOf(const QString& id, const QString& name) {
    return WindowProperty(id, name).split(QRegularExpression(",\\s*"), Qt::SkipEmptyParts);
}

QList<long> CardinalsOf(const QString& id, const QString& name) {
    QList<long> numbers;
    for (const QString& number : AtomsOf(id, name))
        numbers << number.toLong();
    return numbers;
}

QString WmState(const QString& id) {
    static const QRegularExpression state("window state: (\\w+)");
    return state.match(WindowProperty(id, "WM_STATE")).captured(1);
}

QString TransientFor(const QString& id) {
    const QStringList ids = WindowIds(WindowProperty(id, "WM_TRANSIENT_FOR"));
    return ids.isEmpty() ? QString() : ids.first();
}

bool IsUrgent(const QString& id) {
    return WindowProperty(id, "WM_HINTS").contains("urgency hint bit is set");
}

QString MotifHints(const QString& id) {
    // Keeps three of the fields: "0x3, 0x24, 0x1a, 0x0, 0x0" becomes "0x3, 0x24, 0x1a".
    return WindowProperty(id, "_MOTIF_WM_HINTS").section(", ", 0, 2);
}

QMargins FrameExtents(const QString& id) {
    const QList<long> extents = CardinalsOf(id, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4)
        return {};
    // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom:
    // 1, 2, 20, 3 becomes (1, 20, 2, 3).
    return {int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3])};
}

QRect OuterFrame(const QString& id) {
    return WindowRect(id).marginsAdded(FrameExtents(id));
}

bool HasWindowManager() {
    return !WindowIds(RootProperty("_NET_SUPPORTING_WM_CHECK")).isEmpty();
}

bool AwaitWindowManagerReady(int waitMs) {
    if (!QTest::qWaitFor([] { return HasWindowManager(); }, waitMs))
        return false;
    QElapsedTimer elapsed;
    elapsed.start();
    // The time is checked only before each probe, so the last one can run past `waitMs` by its own
    // two seconds and the time it takes to stop.
    while (elapsed.elapsed() < waitMs) {
        QProcess probe;
        StartChild(probe, "xmessage", {"-title", "orba-wm-probe", "-geometry", "+0+0", "probe"},
                   QProcess::SeparateChannels);
        const bool managed = QTest::qWaitFor(
            [] {
                const QStringList probes = WindowsNamed("orba-wm-probe");
                return !probes.isEmpty() && WmState(probes.first()) == "Normal";
            },
            2000);
        // Ended after a failed try too, so that the next round's first window of that name is not
        // a leftover.
        StopChild(probe);
        if (managed)
            return true;
    }
    return false;
}

QStringList ManagedWindows() {
    return WindowIds(RootProperty("_NET_CLIENT_LIST"));
}

QString FocusedWindow() {
    return DecimalId(QString::fromUtf8(RunTool("xdotool", {"getwindowfocus"})));
}

QString ActiveWindow() {
    const QStringList ids = WindowIds(RootProperty("_NET_ACTIVE_WINDOW"));
    return ids.isEmpty() ? QString() : ids.first();
}

QStringList WindowsOfProcess(qint64 pid) {
    const QString out =
        QString::fromUtf8(RunTool("xdotool", {"search", "--pid", QString::number(pid)}));
    return out.split('\n', Qt::SkipEmptyParts);
}

bool IsOverrideRedirect(const QString& id) {
    return RunTool("xwininfo", {"-id", id}).contains("Override Redirect State: yes");
}

QStringList PopupMenusOf(qint64 pid) {
    QStringList menus;
    for (const QString& id : WindowsOfProcess(pid)) {
        // One run answers three questions: -children prints the parent, -stats the map state and
        // the override-redirect flag.
        const QString info =
            QString::fromUtf8(RunTool("xwininfo", {"-id", id, "-children", "-stats"}));
        // A tray icon is override-redirect too, but lives inside the notification area.
        static const QRegularExpression onRoot("Parent window id: \\S+ \\(the root window\\)");
        if (onRoot.match(info).hasMatch() && info.contains("Map State: IsViewable") &&
            info.contains("Override Redirect State: yes") &&
            !AtomsOf(id, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_TOOLTIP"))
            menus << id;
    }
    return menus;
}

QImage Screenshot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

QImage ImageFromXwd(const QByteArray& dump) {
    // Covers the fields read below: the last one, field 19, takes up bytes 76 to 79.
    if (dump.size() < 100)
        return {};
    auto field = [&](int index) { return BigEndian32(dump, index * 4); };
    const std::uint32_t headerSize = field(0), width = field(4), height = field(5);
    const std::uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    const std::uint32_t red = field(14), green = field(15), blue = field(16), colours = field(19);
    const int bytesPerPixel = static_cast<int>(bitsPerPixel / 8);
    // The pixels follow the header and a colour table of 12 bytes an entry: a header of 104 bytes
    // and 256 colours put them at 104 + 3072 = 3176.
    const qsizetype start = headerSize + colours * 12;
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) ||
        start + qsizetype(height) * bytesPerLine > dump.size())
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (int y = 0; y < int(height); ++y) {
        for (int x = 0; x < int(width); ++x) {
            // Rows lie bytesPerLine apart, which may be more than the width needs because of
            // padding.
            const qsizetype at = start + qsizetype(y) * bytesPerLine + qsizetype(x) * bytesPerPixel;
            std::uint32_t v = 0;
            // Byte order 0 means lowest byte first, so the bytes are taken from the last to the
            // first: 33 22 11 00 gives 0x00112233.
            for (int i = 0; i < bytesPerPixel; ++i)
                v = (v << 8) | static_cast<std::uint8_t>(
                                   dump[at + (byteOrder == 0 ? bytesPerPixel - 1 - i : i)]);
            // Channels are shifted but not scaled, so the masks are taken to be eight bits wide:
            // 0xff0000 takes 0x11 out of 0x00112233.
            image.setPixel(x, y,
                           qRgb((v & red) >> MaskShift(red), (v & green) >> MaskShift(green),
                                (v & blue) >> MaskShift(blue)));
        }
    }
    return image;
}

QImage WindowPicture(const QString& id) {
    return ImageFromXwd(RunTool("xwd", {"-id", id, "-silent"}));
}
