// The game's entry: the command line, the one application object, then the framework's
// start-up and loop.

#include "app/command_line.h"
#include "app/orba_app.h"
#include "record/record_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QGuiApplication>

namespace {

COrbaApp theApp;

std::string ProgramName(const char* argv0) {
    return argv0 ? std::filesystem::path(argv0).filename().string() : "MyOrba";
}

// Opens the recording for the application; a file that cannot be written is said so in one
// line, and the game is played without a recording.
void StartRecording(const std::string& program, const std::string& path) {
    std::string error;
    auto onFailure = [program, path](const std::string& reason) {
        std::fprintf(stderr, "%s: recording into '%s' stopped: %s\n", program.c_str(), path.c_str(),
                     reason.c_str());
    };
    std::unique_ptr<CRecordFile> file = CRecordFile::Open(path, &error, onFailure);
    if (!file) {
        std::fprintf(stderr, "%s: cannot record into '%s': %s; playing without a recording\n",
                     program.c_str(), path.c_str(), error.c_str());
        return;
    }
    theApp.RecordInto(std::move(file));
}

// The display or platform chosen on the command line is also put where the start-up's check
// for a display looks, so that the check and Qt agree on where the game shows.
void ShareDisplayChoice(const std::vector<std::string>& qtArguments) {
    for (size_t i = 0; i + 1 < qtArguments.size(); ++i) {
        const std::string& option = qtArguments[i];
        if (option == "-display" || option == "--display")
            setenv("DISPLAY", qtArguments[i + 1].c_str(), 1);
        if (option == "-platform" || option == "--platform")
            setenv("QT_QPA_PLATFORM", qtArguments[i + 1].c_str(), 1);
    }
}

// The program's name and Qt's options alone: Qt never sees the game's own options.
std::vector<char*> QtArgv(char* argv0, std::vector<std::string>& qtArguments) {
    std::vector<char*> qtArgv{argv0};
    for (std::string& argument : qtArguments)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    return qtArgv;
}

} // namespace

int main(int argc, char* argv[]) {
    std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
    SCommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
    case SCommandLine::EAction::Help:
        std::fputs(HelpText(program).c_str(), stdout);
        return 0;
    case SCommandLine::EAction::Version:
        std::printf("%s (Vellora) %s\n", program.c_str(), ORBA_VERSION);
        return 0;
    case SCommandLine::EAction::Usage:
        std::fprintf(stderr, "%s: %s\n%s\n", program.c_str(), line.problem.c_str(),
                     UsageLine(program).c_str());
        return 2;
    case SCommandLine::EAction::Play:
        break;
    }
    if (line.recordPath)
        StartRecording(program, *line.recordPath);
    // Desktops match the window to its desktop entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vellora.Vellora"));
    ShareDisplayChoice(line.qtArguments);
    std::vector<char*> qtArgv = QtArgv(argc > 0 ? argv[0] : program.data(), line.qtArguments);
    return AfxWinMain(static_cast<int>(qtArgv.size()) - 1, qtArgv.data());
}
