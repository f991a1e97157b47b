// record_names.cpp: the records' names, made and read back by the one pattern.
#include "qtwindow/record_names.h"

#include <algorithm>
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

std::string nicknameForName(const std::string& nickname) {
    const QString from = QString::fromStdString(nickname);
    QString safe;
    int letters = 0;
    for (qsizetype i = 0; i < from.size() && letters < kNicknameInName; ++i) {
        const char32_t ch = from.at(i).isHighSurrogate() && i + 1 < from.size()
                                ? QChar::surrogateToUcs4(from.at(i), from.at(i + 1))
                                : from.at(i).unicode();
        const int units = ch > 0xFFFF ? 2 : 1;
        if (QChar::isLetterOrNumber(ch)) {
            safe += from.mid(i, units);
        } else if (!safe.endsWith(QLatin1Char('-'))) {
            safe += QLatin1Char('-');
        }
        ++letters;
        i += units - 1;
    }
    while (safe.startsWith(QLatin1Char('-'))) safe.remove(0, 1);
    while (safe.endsWith(QLatin1Char('-'))) safe.chop(1);
    return safe.isEmpty() ? std::string("-") : safe.toStdString();
}

std::string recordName(const QDateTime& start, int copy,
                       const std::array<std::string, 2>* nicknames) {
    std::string name =
        std::string(kPrefix) + start.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")).toStdString();
    if (copy > 1)
        name += "-" + std::to_string(copy);
    if (nicknames != nullptr) {
        for (const std::string& n : *nicknames) name += "_" + nicknameForName(n);
    }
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
    // The nicknames, when the name has them, follow the copy number after a '_'; only what
    // nicknameForName leaves of a name is there: no dot, no slash, no control character.
    std::string_view between = name.substr(kPrefix.size() + kStamp.size(), name.size() - least);
    if (const size_t heroes = between.find('_'); heroes != std::string_view::npos) {
        const std::string_view names = between.substr(heroes);
        const bool safe = std::all_of(names.begin(), names.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0x80 || std::isalnum(byte) != 0 || c == '-' || c == '_';
        });
        const size_t second = names.find('_', 1);
        if (!safe || std::count(names.begin(), names.end(), '_') != 2 || second == 1 ||
            second + 1 == names.size())
            return std::nullopt;
        between = between.substr(0, heroes);
    }
    const std::optional<int> copy = copyNumber(between);
    if (!copy)
        return std::nullopt;
    return std::pair{std::string(stamp), *copy};
}

}  // namespace dolmir
