// command_line.cpp: --help, --version, and faults in the arguments.
#include "app/command_line.h"

#include <ostream>
#include <string>
#include <string_view>

#include "game/printed_text.h"

namespace dolmir {

namespace {

// Reads the arguments once from left to right and stops at the first one that settles the matter:
// help, version or a fault. Until then, values gather under their option's name and at most one
// operand is kept. The caller must look at exitNow first, since after a fault the result still
// holds whatever was read before it. Help and faults share one usage line, built from the same
// ProgramInfo that drives the parsing.
void usage(std::ostream& o, const ProgramInfo& program) {
    o << "usage: " << program.name << " [--help] [--version]";
    for (const ValueOption& option : program.valueOptions)
        o << " [" << option.name << " " << option.value << "]" << (option.repeats ? "..." : "");
    if (program.operand)
        o << " [" << program.operand << "]";
    o << "\n";
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv, const ProgramInfo& program,
                            std::ostream& out, std::ostream& err) {
    CommandLine line;
    const auto fault = [&](const std::string& what) {
        err << program.name << ": " << what << "\n";
        usage(err, program);
        line.exitNow = 2;
        return line;
    };
    // Once "--" clears this, even "--help" is read as an operand.
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const ValueOption* valued = nullptr;
        for (const ValueOption& option : program.valueOptions) {
            // The whole argument must match, so "--record=x" is not taken for "--record" and ends
            // as an unknown option.
            if (options && arg == option.name)
                valued = &option;
        }
        if (valued) {
            // count() looks without inserting. operator[] would leave an empty list behind, and
            // CommandLine::value() calls front() on any list it finds.
            if (line.values.count(valued->name) && !valued->repeats)
                return fault("option '" + std::string(arg) + "' given twice");
            if (i + 1 >= argc)
                return fault("option '" + std::string(arg) + "' needs " + valued->value);
            // Steps past the value, so it is not read again as an argument. It is taken as it
            // stands, even when it begins with "-".
            line.values[valued->name].push_back(argv[++i]);
        } else if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            usage(out, program);
            out << program.about << "\n";
            line.exitNow = 0;
            return line;
        } else if (options && arg == "--version") {
            out << program.name << " " << DOLMIR_VERSION << "\n";
            line.exitNow = 0;
            // The length test lets a lone "-" through as an operand and keeps arg[0] from being
            // read on an empty argument.
            return line;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            return fault("unknown option " + quoteForPrint(arg));
        } else if (program.operand && !line.operand) {
            line.operand = std::string(arg);
        } else {
            return fault("unexpected argument " + quoteForPrint(arg));
        }
    }
    return line;
}

}  // namespace dolmir
