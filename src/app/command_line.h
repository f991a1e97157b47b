// command_line.h: the options the programs answer before they start their work.
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dolmir {

// An option that takes a value: "--record" and its "FILE", as the usage names them.
struct ValueOption {
    const char* name;
    const char* value;
    bool repeats = false;  // may be given more than once, each value kept in order
};

struct ProgramInfo {
    const char* name;     // "dolmir"
    const char* operand;  // the one argument the program takes, as its usage names it; or null
    std::vector<ValueOption> valueOptions;
    const char* about;  // what the program does, for --help
};

struct CommandLine {
    std::optional<int> exitNow;          // --help, --version or a fault: end with this status
    std::optional<std::string> operand;  // the argument, when given
    std::map<std::string, std::vector<std::string>> values;  // each value option's, by its name

    const std::string* value(const std::string& option) const {
        const auto it = values.find(option);
        return it == values.end() ? nullptr : &it->second.front();
    }
    std::vector<std::string> all(const std::string& option) const {
        const auto it = values.find(option);
        return it == values.end() ? std::vector<std::string>{} : it->second;
    }
};

// Reads the arguments after the program's name: --help and --version print to `out` and end
// with 0; an unknown option, an argument too many or a value option without its value prints
// the fault (the argument quoted as quoteForPrint does, so that it cannot drive the terminal)
// and a usage line to `err` and ends with 2. "--" ends the options, so an operand may
// begin with "-".
CommandLine readCommandLine(int argc, const char* const* argv, const ProgramInfo& program,
                            std::ostream& out, std::ostream& err);

}  // namespace dolmir
