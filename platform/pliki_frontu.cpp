// A front end's own files, over the system calls of the program's files.
#include "platform/pliki_frontu.h"

#include <algorithm>
#include <streambuf>
#include <vector>

#include "platform/system.h"

namespace kresto {

namespace {

constexpr std::size_t rozmiar_bufora = std::size_t{64} * 1024;

}  // namespace

// Text is held in a buffer of its own and handed to the system a buffer at a time; the first
// failure is kept for zamknij(), since the stream's writers do not look at its state.
class plik_wyjsciowy::bufor : public std::streambuf {
public:
    bufor(detail::uchwyt u, std::string nazwa) : u_(u), nazwa_(std::move(nazwa)), dane_(rozmiar_bufora) {
        setp(dane_.data(), dane_.data() + dane_.size());
    }
    // As a file stream would, what is held is written out; nobody is left to hear of a failure.
    ~bufor() override {
        if (u_ == detail::brak_uchwytu) return;
        wypisz();
        detail::porzuc_plik(u_);
    }
    bufor(const bufor&) = delete;
    bufor& operator=(const bufor&) = delete;

    void zamknij() {
        if (u_ != detail::brak_uchwytu) {
            wypisz();
            const detail::uchwyt u = u_;
            u_ = detail::brak_uchwytu;
            try {
                detail::zamknij_plik(u, nazwa_);
            } catch (const blad_wykonania& e) {
                if (!blad_) blad_ = e;
            }
        }
        if (blad_) throw *blad_;
    }

protected:
    int_type overflow(int_type znak) override {
        if (!wypisz()) return traits_type::eof();
        if (!traits_type::eq_int_type(znak, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(znak);
            pbump(1);
        }
        return traits_type::not_eof(znak);
    }
    int sync() override { return wypisz() ? 0 : -1; }

private:
    bool wypisz() {
        const auto ile = static_cast<std::size_t>(pptr() - pbase());
        setp(dane_.data(), dane_.data() + dane_.size());
        if (blad_ || u_ == detail::brak_uchwytu) return false;
        if (ile == 0) return true;
        try {
            detail::zapisz(u_, dane_.data(), ile, nazwa_);
        } catch (const blad_wykonania& e) {
            blad_ = e;
            return false;
        }
        return true;
    }

    detail::uchwyt u_;
    std::string nazwa_;
    std::vector<char> dane_;
    std::optional<blad_wykonania> blad_;
};

plik_wyjsciowy::plik_wyjsciowy(const std::filesystem::path& sciezka, const std::string& nazwa) {
    const detail::uchwyt u = detail::otworz_plik(sciezka, detail::otwarcie::zapis, nazwa);
    try {
        bufor_ = std::make_unique<bufor>(u, nazwa);
    } catch (...) {
        detail::porzuc_plik(u);
        throw;
    }
    strumien_ = std::make_unique<std::ostream>(bufor_.get());
}

plik_wyjsciowy::~plik_wyjsciowy() = default;

std::ostream& plik_wyjsciowy::strumien() { return *strumien_; }

void plik_wyjsciowy::zamknij() { bufor_->zamknij(); }

std::optional<std::int64_t> liczba_wierszy_pliku(const std::filesystem::path& sciezka, const std::string& nazwa) {
    if (detail::rodzaj(sciezka) != detail::rodzaj_wpisu::plik) return std::nullopt;
    const detail::uchwyt u = detail::otworz_plik(sciezka, detail::otwarcie::odczyt, nazwa);
    std::int64_t wierszy = 0;
    try {
        std::vector<char> dane(rozmiar_bufora);
        for (;;) {
            const std::size_t n = detail::czytaj(u, dane.data(), dane.size(), nazwa);
            if (n == 0) break;
            wierszy += std::count(dane.begin(), dane.begin() + static_cast<std::ptrdiff_t>(n), '\n');
        }
    } catch (...) {
        detail::porzuc_plik(u);
        throw;
    }
    detail::porzuc_plik(u);
    return wierszy;
}

}  // namespace kresto
