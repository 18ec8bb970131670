// The rules by which each system's settings name the user's language.
#include "platform/jezyk.h"

#include <string_view>

namespace kresto {

jezyk jezyk_z_ustawien(const char* lc_all, const char* lc_messages, const char* lang) {
    for (const char* wartosc : {lc_all, lc_messages, lang}) {
        if (wartosc == nullptr || *wartosc == '\0') continue;
        const std::string_view nazwa(wartosc);
        // "pl" is the language part of a locale name; what follows it names the country, the
        // code set or a modifier.
        const bool polski =
            nazwa.starts_with("pl") && (nazwa.size() == 2 || nazwa[2] == '_' || nazwa[2] == '.' || nazwa[2] == '@');
        return polski ? jezyk::polski : jezyk::angielski;
    }
    return jezyk::angielski;
}

jezyk jezyk_z_identyfikatora(std::uint16_t identyfikator) {
    constexpr std::uint16_t polski = 0x15;  // LANG_POLISH
    return (identyfikator & 0x3FF) == polski ? jezyk::polski : jezyk::angielski;
}

}  // namespace kresto
