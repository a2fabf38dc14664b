/*
 * Turns argv into one SCommandLine, testing each argument first against the game's own options and
 * then against the table of Qt options. Qt options are gathered as text, along with the value that
 * follows them, so that they can be passed on unchanged. The first help, version or usage outcome
 * ends the reading, and later arguments are not looked at. Reaching the end leaves the action at
 * its default, Play.
 */
#include "app/command_line.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// An option that QGuiApplication, QApplication or Qt's X11 platform takes out of argv.
struct SQtOption {
    std::string_view name; // without its dashes
    bool takesValue;       // the next argument is its value
    bool takesEquals;      // "-name=value" also works
};

constexpr SQtOption kQtOptions[] = {
    {"platform", true, false},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"plugin", true, false},
    {"qwindowgeometry", true, false},
    {"qwindowicon", true, false},
    {"qwindowtitle", true, false},
    {"geometry", true, false},
    {"title", true, false},
    {"icon", true, false},
    {"display", true, false},
    {"name", true, false},
    {"visual", true, false},
    {"session", true, false},
    {"style", true, true},
    {"stylesheet", true, true},
    {"reverse", false, false},
    {"sync", false, false},
    {"nograb", false, false},
    {"dograb", false, false},
    {"widgetcount", false, false},
    {"testability", false, false},
};

// "-x" or "--x" without its dashes; empty for anything else.
std::string_view WithoutDashes(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-')
        return {};
    // A bare "--" becomes empty here, which equals no name in the table, so it ends up as an
    // unknown option.
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    return argument;
}

// The Qt option the argument names ("-style" or "-style=fusion"), or null.
const SQtOption* FindQtOption(std::string_view argument) {
    const std::string_view bare = WithoutDashes(argument);
    const auto named = [bare](const SQtOption& option) {
        if (bare == option.name)
            return true;
        // For "style=fusion" the name takes 5 characters, the length 12 exceeds 6 and character 5
        // is '=', so it matches. "style=" is exactly 6 long and is refused for want of a value.
        // Since '=' must follow the name directly, "stylesheet=x" does not match "style".
        return option.takesEquals && bare.size() > option.name.size() + 1 &&
               bare.substr(0, option.name.size()) == option.name && bare[option.name.size()] == '=';
    };
    const auto* found = std::find_if(std::begin(kQtOptions), std::end(kQtOptions), named);
    return found == std::end(kQtOptions) ? nullptr : found;
}

// Starts from a fresh line, so a recording path or Qt options read before the error are dropped.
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
        // The next argument is taken as the file whatever it looks like: "--record --help" records
        // into "--help". A repeated option replaces the earlier path.
        if (argument == "--record" && i + 1 < argc) {
            line.recordPath = argv[++i];
        } else if (argument.rfind("--record=", 0) == 0 && argument.size() > 9) {
            line.recordPath = std::string(argument.substr(9));
        } else if (argument == "--record" || argument == "--record=") {
            return Usage("option '--record' needs a file");
        } else if (const SQtOption* option = FindQtOption(argument)) {
            line.qtArguments.emplace_back(argument);
            // An '=' gets past FindQtOption only for options that take "-name=value", so its
            // presence means the value is already in this argument and the next one must be left
            // to be read by itself.
            const bool valueFollows =
                option->takesValue && argument.find('=') == std::string_view::npos;
            if (valueFollows && i + 1 >= argc)
                return Usage("option '" + std::string(argument) + "' needs a value");
            if (valueFollows)
                line.qtArguments.emplace_back(argv[++i]);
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
           "  --version      show the version and exit\n"
           "\n"
           "Qt's standard options (-platform, -display, -style, -session, -reverse, ...)\n"
           "are handed to Qt.\n";
}
