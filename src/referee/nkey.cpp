// nkey.cpp: NKeys' base32 with its CRC-16 checksum, and the Ed25519 public key by OpenSSL.
#include "referee/nkey.h"

#include <openssl/evp.h>

#include <cstdint>
#include <sstream>
#include <vector>

namespace dolmir {

namespace {

// A letter's value is its place here: A is 0, Z is 25, `2` is 26 and `7` is 31.
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
// Shifted left by 3, the value fills the top five bits of a byte, which base32 turns into the
// first letter.
constexpr unsigned char kSeedPrefix = 18 << 3;  // 'S'
constexpr unsigned char kUserPrefix = 20 << 3;  // 'U'

std::uint16_t crc16(const std::vector<unsigned char>& bytes) {
    std::uint16_t crc = 0;
    for (unsigned char b : bytes) {
        crc ^= static_cast<std::uint16_t>(b << 8);
        for (int i = 0; i < 8; ++i)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// The bytes with their checksum after them, in base32 without padding.
std::string encode(std::vector<unsigned char> bytes) {
    const std::uint16_t crc = crc16(bytes);
    // Low byte first, the order in which decode joins them again.
    bytes.push_back(static_cast<unsigned char>(crc & 0xFF));
    bytes.push_back(static_cast<unsigned char>(crc >> 8));
    std::string text;
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char b : bytes) {
        // Bits already written stay above the `bits` still pending; the mask by 31 drops them.
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 5) {
            text += kAlphabet[(buffer >> (bits - 5)) & 31];
            bits -= 5;
        }
    }
    // The last bits are filled up with zeros: a seed's 36 bytes are 288 bits, 57 letters and 3
    // bits over, so 58 letters. A public key's 35 bytes make exactly 56.
    if (bits > 0)
        text += kAlphabet[(buffer << (5 - bits)) & 31];
    return text;
}

// The bytes before the checksum; none when a letter or the checksum is wrong.
std::optional<std::vector<unsigned char>> decode(const std::string& text) {
    std::vector<unsigned char> bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const char* at = c ? std::char_traits<char>::find(kAlphabet, 32, c) : nullptr;
        if (!at)
            return std::nullopt;
        buffer = (buffer << 5) | static_cast<unsigned>(at - kAlphabet);
        bits += 5;
        if (bits >= 8) {
            bytes.push_back(static_cast<unsigned char>((buffer >> (bits - 8)) & 0xFF));
            bits -= 8;
        }
    }
    // At least one byte must stand before the two of the checksum; the indexing below relies on
    // it.
    if (bytes.size() < 3)
        return std::nullopt;
    const std::uint16_t crc =
        static_cast<std::uint16_t>(bytes[bytes.size() - 2] | (bytes.back() << 8));
    bytes.resize(bytes.size() - 2);
    if (crc16(bytes) != crc)
        return std::nullopt;
    return bytes;
}

}  // namespace

std::string userSeedOf(const std::array<unsigned char, 32>& raw) {
    // The user kind, 160, is split over two bytes: its top three bits go under the seed prefix
    // (144 | 5 = 149), its low five to the top of the next (0). In base32 the text then begins
    // with `SU`.
    std::vector<unsigned char> bytes{static_cast<unsigned char>(kSeedPrefix | (kUserPrefix >> 5)),
                                     static_cast<unsigned char>((kUserPrefix & 31) << 3)};
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    return encode(bytes);
}

std::optional<std::string> userPublicKeyOf(const std::string& seed) {
    const auto bytes = decode(seed);
    if (!bytes || bytes->size() != 34 || ((*bytes)[0] & 0xF8) != kSeedPrefix)
        return std::nullopt;
    // Joins the split kind again: from 149 and 0 comes 5 << 5 = 160.
    const unsigned kind = (((*bytes)[0] & 7u) << 5) | (((*bytes)[1] & 0xF8u) >> 3);
    if (kind != kUserPrefix)
        return std::nullopt;
    EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes->data() + 2, 32);
    if (!key)
        return std::nullopt;
    std::vector<unsigned char> pub(1 + 32);
    pub[0] = kUserPrefix;
    size_t length = 32;
    const bool ok = EVP_PKEY_get_raw_public_key(key, pub.data() + 1, &length) == 1 && length == 32;
    // Freed before the result is tested, so that neither way out leaks it.
    EVP_PKEY_free(key);
    if (!ok)
        return std::nullopt;
    return encode(pub);
}

std::string seedInFile(const std::string& text) {
    std::istringstream words(text);
    for (std::string w; words >> w;) {
        // Only the length and the first two letters are looked at here; userPublicKeyOf checks the
        // alphabet and the checksum.
        if (w.size() == 58 && w.rfind("SU", 0) == 0)
            return w;
    }
    return {};
}

}  // namespace dolmir
