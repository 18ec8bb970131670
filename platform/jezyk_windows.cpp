// The user's language on Win32: the language of the user's interface.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/jezyk.h"

namespace kresto {

jezyk jezyk_uzytkownika() { return jezyk_z_identyfikatora(GetUserDefaultUILanguage()); }

}  // namespace kresto
