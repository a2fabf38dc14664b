#include "app/command_line.h"

#include <string_view>

namespace {

SCommandLine Usage(std::string problem) {
    SCommandLine line;
    line.action = SCommandLine::EAction::Usage;
    line.problem = std::move(problem);
    return line;
}

} // namespace

SCommandLine ParseCommandLine(int argc, const char* const argv[]) {
    SCommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            line.action = SCommandLine::EAction::Help;
            return line;
        }
        if (argument == "--version") {
            line.action = SCommandLine::EAction::Version;
            return line;
        }
        if (argument == "--record" && i + 1 < argc) {
            line.recordPath = argv[++i];
        } else if (argument.rfind("--record=", 0) == 0 && argument.size() > 9) {
            line.recordPath = std::string(argument.substr(9));
        } else if (argument == "--record" || argument == "--record=") {
            return Usage("option '--record' needs a file");
        } else {
            return Usage("unknown option '" + std::string(argument) + "'");
        }
    }
    return line;
}

std::string UsageLine(const std::string& program) {
    return "usage: " + program + " [--record FILE] [--help] [--version]";
}

std::string HelpText(const std::string& program) {
    return UsageLine(program) +
           "\n"
           "Vellora: join pairs of balls with the same face before the clock runs out.\n"
           "\n"
           "  --record FILE  write the game as it is played to FILE, a script that\n"
           "                 'orba-sim < FILE' replays to the same board and state\n"
           "  --help         show this help and exit\n"
           "  --version      show the version and exit\n";
}
