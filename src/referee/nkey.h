// nkey.h: a NATS user's NKey: its seed as the seed file holds it, and the public key from it.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace dolmir {

// The seed (`SU...`) of a user whose Ed25519 private key is `raw`.
std::string userSeedOf(const std::array<unsigned char, 32>& raw);
// The public key (`U...`) of a user's seed; none when it is no user's seed (its letters, its
// kind or its checksum wrong).
std::optional<std::string> userPublicKeyOf(const std::string& seed);
// The first user seed in a seed file's text, as NATS's tools write one (alone or among lines
// of comment); empty when there is none.
std::string seedInFile(const std::string& text);

}  // namespace dolmir
