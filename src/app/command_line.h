// command_line.h: the options both programs answer before they open a window.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace dolmir {

struct ProgramInfo {
    const char* name;         // "dolmir"
    const char* operand;      // the one argument the program takes, as its usage names it; or null
    const char* valueOption;  // an option that takes a value ("--record"), or null
    const char* valueName;    // that value, as the usage names it
    const char* about;        // what the program does, for --help
};

struct CommandLine {
    std::optional<int> exitNow;              // --help, --version or a fault: end with this status
    std::optional<std::string> operand;      // the argument, when given
    std::optional<std::string> optionValue;  // the value option's value, when given
};

// Reads the arguments after the program's name: --help and --version print to `out` and end
// with 0; an unknown option, an argument too many or a value option without its value prints
// the fault (the argument quoted as quoteForPrint does, so that it cannot drive the terminal)
// and a usage line to `err` and ends with 2. "--" ends the options, so an operand may
// begin with "-".
CommandLine readCommandLine(int argc, const char* const* argv, const ProgramInfo& program,
                            std::ostream& out, std::ostream& err);

}  // namespace dolmir
