#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding), for values the kit keeps
// as text in the preference store.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

[[nodiscard]] std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// The bytes of a well-formed text: a multiple of four characters from the
// alphabet, with at most two '=' and only at the end. Anything else (white
// space included) gives none.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);
