// The invariants of the terminal's key decoding over arbitrary input, shared by the fuzz target
// and the regression tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace consult_fuzz {

// The first byte picks the locale (UTF-8, Latin-1, C, or one of the legacy multibyte locales
// Big5, GBK, GB18030, Shift JIS, EUC-JP, EUC-KR and EUC-TW), the rest is what the terminal
// sends.
// Decodes it as the terminal device does, with the state it carries, and checks that every
// step takes at least one byte and no more than there are; that nothing waits for more once no
// more can come; that a step decided with only part of the input is the one decided with all
// of it (so input split over reads decodes the same); that y and n come only from the single
// bytes y and n, or from a keyboard protocol's sequence; that every mouse report and paste
// marker is a report; and that a whole reply (a control sequence with a private marker, device
// status, window, mode or displayed-extent report, graphic rendition, the terminal's
// parameters; VT52's identify reply) or control string (OSC, DCS, APC, PM, SOS up to BEL or
// ST), in its Escape or C1 form (raw C1 bytes in UTF-8 too), is exactly one report, so that no
// byte inside it is a key. Returns an empty string when all hold, else what broke.
std::string check_key_decoding(std::span<const std::uint8_t> bytes);

// The legacy multibyte locales that the C library does not have (LOCPATH says where they may
// be, scripts/make-legacy-locales makes them); the C locale stands in for each.
std::vector<std::string> missing_legacy_locales();

}  // namespace consult_fuzz
