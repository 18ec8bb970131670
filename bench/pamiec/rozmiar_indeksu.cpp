// Preloaded into a lamp run by bench/run: just before the run deletes its index files
// (aaa.aaa, aaa.aab), appends "NAME BYTES" of each to the file that KRESTO_BENCH_INDEKS names.
// The run deletes them at the end, while they are still open and at their real length, so this
// is the size that the index reached, which the peak resident memory of the run is compared with.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void zapisz_rozmiar(int folder, const char* sciezka) {
    const char* cel = std::getenv("KRESTO_BENCH_INDEKS");
    if (cel == nullptr || sciezka == nullptr) return;
    const char* nazwa = std::strrchr(sciezka, '/');
    nazwa = nazwa ? nazwa + 1 : sciezka;
    if (std::strcmp(nazwa, "aaa.aaa") != 0 && std::strcmp(nazwa, "aaa.aab") != 0) return;
    struct stat st {};
    if (fstatat(folder, sciezka, &st, 0) != 0) return;
    if (std::FILE* f = std::fopen(cel, "a")) {
        std::fprintf(f, "%s %lld\n", nazwa, static_cast<long long>(st.st_size));
        std::fclose(f);
    }
}

template <typename F>
F prawdziwa(const char* nazwa) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nazwa));
}

}  // namespace

extern "C" {

int unlink(const char* sciezka) {
    static auto f = prawdziwa<int (*)(const char*)>("unlink");
    zapisz_rozmiar(AT_FDCWD, sciezka);
    return f(sciezka);
}

int unlinkat(int folder, const char* sciezka, int flagi) {
    static auto f = prawdziwa<int (*)(int, const char*, int)>("unlinkat");
    if ((flagi & AT_REMOVEDIR) == 0) zapisz_rozmiar(folder, sciezka);
    return f(folder, sciezka, flagi);
}

int remove(const char* sciezka) {
    static auto f = prawdziwa<int (*)(const char*)>("remove");
    zapisz_rozmiar(AT_FDCWD, sciezka);
    return f(sciezka);
}

}  // extern "C"
