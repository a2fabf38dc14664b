/*
 * Starts outside programs and turns what they print or write into values a test can compare.
 * XSession::Start comes first: it launches the X server through Child and sets DISPLAY in this
 * process, and programs started later inherit it. Each launch goes through Spawn, where 0 means
 * that nothing started. For a picture, xwd writes a dump to a temporary file, which is then
 * decoded by the masks and byte order in its header.
 */
#include "x_session.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

extern char** environ;

namespace {

// The pointers lead into the strings of `argv`, which must outlive the result unchanged.
std::vector<char*> Argv(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const std::string& arg : argv)
        out.push_back(const_cast<char*>(arg.c_str()));
    out.push_back(nullptr);
    return out;
}

// Spawns `argv` with its standard output going to `outFd` (kept when -1).
pid_t Spawn(const std::vector<std::string>& argv, int outFd, int closeFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    // Otherwise the child would hold a copy of the pipe's read end for as long as it runs.
    if (closeFd >= 0)
        posix_spawn_file_actions_addclose(&actions, closeFd);
    pid_t pid = 0;
    std::vector<char*> args = Argv(argv);
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns an error number on failure and 0 on success.
    return failed ? 0 : pid;
}

// The unsigned cast keeps bytes from 0x80 up from spreading their sign bit. Bytes 00 00 03 20 give
// 800.
std::uint32_t BigEndian32(const QByteArray& bytes, qsizetype offset) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
    return value;
}

// The mask 0x00FF00 gives 8. A zero mask gives 0 instead of looping forever.
int MaskShift(std::uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The picture in an xwd dump of a TrueColor window of 24 or 32 bits per pixel.
QImage ImageFromXwd(const QByteArray& dump) {
    if (dump.size() < 100)
        return {};
    auto field = [&](int index) { return BigEndian32(dump, index * 4); };
    const std::uint32_t headerSize = field(0), width = field(4), height = field(5);
    const std::uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    const std::uint32_t red = field(14), green = field(15), blue = field(16), colours = field(19);
    const int bytesPerPixel = static_cast<int>(bitsPerPixel / 8);
    // The colour entries, 12 bytes each, lie between the header and the pixels.
    const qsizetype start = headerSize + colours * 12;
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) ||
        start + qsizetype(height) * bytesPerLine > dump.size())
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (int y = 0; y < int(height); ++y) {
        for (int x = 0; x < int(width); ++x) {
            // Rows are stepped by bytesPerLine because they may end in padding.
            const qsizetype at = start + qsizetype(y) * bytesPerLine + qsizetype(x) * bytesPerPixel;
            // Byte order 0 puts the lowest byte first, so 10 20 30 00 is read backwards into
            // 0x00302010.
            std::uint32_t v = 0;
            for (int i = 0; i < bytesPerPixel; ++i)
                v = (v << 8) | static_cast<std::uint8_t>(
                                   dump[at + (byteOrder == 0 ? bytesPerPixel - 1 - i : i)]);
            image.setPixel(x, y,
                           qRgb((v & red) >> MaskShift(red), (v & green) >> MaskShift(green),
                                (v & blue) >> MaskShift(blue)));
        }
    }
    return image;
}

} // namespace

bool Child::Start(const std::vector<std::string>& argv) {
    m_pid = Spawn(argv, -1);
    return m_pid > 0;
}

void Child::Stop() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    // Makes a second Stop, such as the destructor's, do nothing instead of signalling a reused
    // process id.
    m_pid = 0;
}

bool XSession::Start() {
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    // -displayfd picks a free display and writes its number. -noreset and no -terminate: the
    // server must stay as it is while no client is connected, between two starts of a program.
    const std::string fd = std::to_string(fds[1]);
    const bool started = m_server.Start(
        {"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
    // While this end stayed open, the read below would wait forever if the server ended without
    // writing a number.
    close(fds[1]);
    std::string display;
    char c = 0;
    while (started && read(fds[0], &c, 1) == 1 && c != '\n')
        display += c;
    close(fds[0]);
    if (display.empty())
        return false;
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return true;
}

std::string XSession::Output(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = Spawn(argv, fds[1], fds[0]);
    // The loop below ends only when no writer is left, this process included.
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; pid > 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    // Waiting comes after reading, since a child that fills the pipe cannot exit until it is
    // drained.
    if (pid > 0)
        waitpid(pid, nullptr, 0);
    return out;
}

bool XSession::Run(const std::vector<std::string>& argv) {
    const pid_t pid = Spawn(argv, -1);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

std::vector<std::string> XSession::Windows(const std::string& name) {
    // `name` becomes part of a regular expression, so a dot in it matches any character.
    std::istringstream ids(
        Output({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"}));
    std::vector<std::string> windows;
    for (std::string id; ids >> id;)
        windows.push_back(id);
    return windows;
}

std::string XSession::Size(const std::string& window) {
    std::istringstream lines(Output({"xdotool", "getwindowgeometry", window}));
    // From "Geometry: 241x285" the word after the label is returned.
    for (std::string word; lines >> word;)
        if (word == "Geometry:" && lines >> word)
            return word;
    return {};
}

QImage XSession::Picture(const std::string& window) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("window.xwd")).toStdString();
    if (!Run({"xwd", "-id", window, "-silent", "-out", path}))
        return {};
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? ImageFromXwd(file.readAll()) : QImage();
}
