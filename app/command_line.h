#pragma once
// The game's command line: it plays without arguments; the options ask for help, the version
// or a recording of the game, and the standard options of Qt applications are Qt's.

#include <optional>
#include <string>
#include <vector>

struct SCommandLine {
    enum class EAction { Play, Help, Version, Usage };
    EAction action = EAction::Play;
    // Play: the file to record the game into, when one was asked for.
    std::optional<std::string> recordPath;
    // Play: Qt's own options with their values, as given and in their order, for the Qt
    // application (a session manager restarts the game with "-session ID").
    std::vector<std::string> qtArguments;
    // Usage: what was wrong.
    std::string problem;
};

// Reads argv[1 …]: "--help", "--version", "--record FILE" (or "--record=FILE"), and Qt's
// options ("-platform NAME", "-display DISPLAY", "-session ID", "-style STYLE", "-reverse", …,
// with one dash or two). Anything else, or an option without its file or value, asks for the
// usage line.
SCommandLine ParseCommandLine(int argc, const char* const argv[]);

// "usage: PROGRAM [--record FILE] [--help] [--version]"
std::string UsageLine(const std::string& program);
// The usage line and what each option does, for --help.
std::string HelpText(const std::string& program);
