// The user's language on POSIX: the locale variables of the environment.
#include <cstdlib>

#include "platform/jezyk.h"

namespace kresto {

jezyk jezyk_uzytkownika() {
    return jezyk_z_ustawien(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace kresto
