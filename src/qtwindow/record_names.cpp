// record_names.cpp: the records' names, made and read back by the one pattern.
#include "qtwindow/record_names.h"

#include <cctype>

namespace dolmir {

namespace {
constexpr std::string_view kPrefix = "game-";
constexpr std::string_view kStamp = "########-######-###";  // # is a digit
constexpr std::string_view kSuffix = ".txt";

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The copy number between the stamp and ".txt": none for the first game of its millisecond,
// else "-N" exactly as recordName writes it, without leading zeros.
std::optional<int> copyNumber(std::string_view between) {
    if (between.empty())
        return 1;
    if (between.size() < 2 || between.size() > 3 || between[0] != '-' || between[1] == '0')
        return std::nullopt;
    int copy = 0;
    for (char c : between.substr(1)) {
        if (!isDigit(c))
            return std::nullopt;
        copy = copy * 10 + (c - '0');
    }
    if (copy < 2 || copy > kLastRecordCopy)
        return std::nullopt;
    return copy;
}
}  // namespace

std::string recordName(const QDateTime& start, int copy) {
    std::string name =
        std::string(kPrefix) + start.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")).toStdString();
    if (copy > 1)
        name += "-" + std::to_string(copy);
    return name + std::string(kSuffix);
}

std::optional<std::pair<std::string, int>> recordOrder(std::string_view name) {
    const size_t least = kPrefix.size() + kStamp.size() + kSuffix.size();
    if (name.size() < least || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return std::nullopt;
    const std::string_view stamp = name.substr(kPrefix.size(), kStamp.size());
    for (size_t i = 0; i < kStamp.size(); ++i) {
        if (kStamp[i] == '#' ? !isDigit(stamp[i]) : stamp[i] != kStamp[i])
            return std::nullopt;
    }
    const std::optional<int> copy =
        copyNumber(name.substr(kPrefix.size() + kStamp.size(), name.size() - least));
    if (!copy)
        return std::nullopt;
    return std::pair{std::string(stamp), *copy};
}

}  // namespace dolmir
