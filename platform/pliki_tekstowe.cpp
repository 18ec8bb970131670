// Text files: line reading with CR and CR LF line ends across buffer refills, buffered writing.
#include "platform/pliki_tekstowe.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/sse2.h"

namespace kresto::detail {

wejscie_tekstowe::wejscie_tekstowe(uchwyt u, const std::string& nazwa, std::unique_ptr<char[]>& zapas)
    : u_(u), nazwa_(nazwa), rozmiar_bufora_(najwiekszy_bufor) {
    if (zapas)
        bufor_ = std::move(zapas);
    else
        bufor_.reset(new char[rozmiar_bufora_]);
}

void wejscie_tekstowe::oddaj_bufor(std::unique_ptr<char[]>& zapas) noexcept {
    if (!bufor_ || rozmiar_bufora_ != najwiekszy_bufor) return;
    zapas = std::move(bufor_);
    rozmiar_bufora_ = 0;
}

namespace {

// The offset of the first CR in [od, do_), or do_.
std::size_t pierwszy_cr(const char* tekst, std::size_t od, std::size_t do_) noexcept {
#if KRESTO_SSE2
    const __m128i cr = _mm_set1_epi8('\r');
    for (; od + 16 <= do_; od += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tekst + od));
        const auto maska = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        if (maska != 0) return od + static_cast<std::size_t>(std::countr_zero(maska));
    }
#endif
    const void* z = std::memchr(tekst + od, '\r', do_ - od);
    return z == nullptr ? do_ : static_cast<std::size_t>(static_cast<const char*>(z) - tekst);
}

}  // namespace

// Refills the input buffer; false at the end of the file.
bool wejscie_tekstowe::dolej() {
    if (poczatek_ == koniec_) {
        poczatek_ = koniec_ = 0;
    } else if (poczatek_ > 0) {
        std::memmove(bufor_.get(), bufor_.get() + poczatek_, koniec_ - poczatek_);
        koniec_ -= poczatek_;
        poczatek_ = 0;
    }
    if (eof_systemu_) return false;
    if (koniec_ == rozmiar_bufora_) {
        std::unique_ptr<char[]> wiekszy(new char[rozmiar_bufora_ * 2]);
        std::memcpy(wiekszy.get(), bufor_.get(), koniec_);
        bufor_ = std::move(wiekszy);
        rozmiar_bufora_ *= 2;
    }
    const std::size_t n = czytaj(u_, bufor_.get() + koniec_, rozmiar_bufora_ - koniec_, nazwa_);
    if (n == 0) {
        eof_systemu_ = true;
        return false;
    }
    koniec_ += n;
    return true;
}

void wejscie_tekstowe::wiersz_pod_reka() {
    if (poczatek_ == koniec_ && !dolej())
        throw blad_wykonania(nazwa_,
                             linie_ ? komunikaty::klucz::przyczyna_za_koncem : komunikaty::klucz::przyczyna_plik_pusty);
}

void wejscie_tekstowe::czytaj_linie(std::string& linia) {
    linia.clear();
    wiersz_pod_reka();
    linie_ = true;
    for (;;) {
        const char* od = bufor_.get() + poczatek_;
        const std::size_t cr = pierwszy_cr(bufor_.get(), poczatek_, koniec_);
        if (cr != koniec_) {
            const std::size_t dl = cr - poczatek_;
            linia.append(od, dl);
            poczatek_ += dl + 1;
            // A LF right after the CR belongs to the line end, even across a refill.
            if (poczatek_ == koniec_) dolej();
            if (poczatek_ < koniec_ && bufor_[poczatek_] == '\n') ++poczatek_;
            return;
        }
        linia.append(od, koniec_ - poczatek_);
        poczatek_ = koniec_;
        if (!dolej()) return;
    }
}

namespace {

// Bit k set for a CR at z[k], of the 64 bytes from z.
std::uint64_t cr_w_64(const char* z) noexcept {
    std::uint64_t m = 0;
#if KRESTO_SSE2
    const __m128i cr = _mm_set1_epi8('\r');
    for (std::size_t k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z + 16 * k));
        m |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))) << (16 * k);
    }
#else
    for (std::size_t k = 0; k < 64; ++k) m |= static_cast<std::uint64_t>(z[k] == '\r') << k;
#endif
    return m;
}

}  // namespace

void wejscie_tekstowe::czytaj_wiersze(platforma::paczka_linii& paczka) {
    paczka.liczba = 0;
    wiersz_pod_reka();
    const char* const b = bufor_.get() + poczatek_;
    // A CR at the buffer's last byte leaves open whether a LF follows: its line waits, unless
    // the file has ended.
    const std::size_t granica = (eof_systemu_ ? koniec_ : koniec_ - 1) - poczatek_;
    // The places of the CRs, 64 bytes at a time, written out four by four whatever their
    // number: a search from each line's start to its end would end at a place that the
    // processor cannot guess, lines differing in length, and each wrong guess costs more than
    // the search. The readers make a line's view only when they need it.
    if (paczka.konce.size() < max_w_paczce + 64 + 4) paczka.konce.resize(max_w_paczce + 64 + 4);
    std::size_t* const konce = paczka.konce.data();
    std::size_t n = 0;
    for (std::size_t o = 0; o < granica && n < max_w_paczce; o += 64) {
        std::uint64_t m;
        if (granica - o >= 64) {
            m = cr_w_64(b + o);
        } else {
            char ogon[64] = {};
            std::memcpy(ogon, b + o, granica - o);
            m = cr_w_64(ogon);
        }
        // Places past the last CR come out as o + 64, and are not counted.
        std::size_t k = n;
        std::size_t crs = 0;
        do {
            for (std::size_t j = 0; j < 4; ++j) {
                const int miejsce = std::countr_zero(m);
                konce[k + j] = o + static_cast<std::size_t>(miejsce);
                crs += miejsce < 64 ? 1 : 0;
                m &= m - 1;
            }
            k += 4;
        } while (m != 0);
        n += crs;
    }
    n = std::min(n, max_w_paczce);
    if (n > 0) {
        std::size_t p = konce[n - 1] + 1;
        if (poczatek_ + p < koniec_ && b[p] == '\n') ++p;
        paczka.tekst = std::string_view(b, p);
        paczka.liczba = n;
        linie_ = true;
        poczatek_ += p;
        return;
    }
    // A line that runs past the buffer's end.
    czytaj_linie(paczka.zapas);
    paczka.tekst = paczka.zapas;
    konce[0] = paczka.zapas.size();
    paczka.liczba = 1;
}

bool wejscie_tekstowe::koniec() { return poczatek_ == koniec_ && !dolej(); }

void wyjscie_tekstowe::zapisz_linie(std::string_view tekst) {
    if (blad_) throw *blad_;
    bufor_.append(tekst);
    bufor_.append("\r\n");
    if (bufor_.size() >= (1 << 16)) oproznij();
}

void wyjscie_tekstowe::oproznij() {
    if (blad_) throw *blad_;
    if (bufor_.empty()) return;
    try {
        zapisz(u_, bufor_.data(), bufor_.size(), nazwa_);
    } catch (const blad_wykonania& e) {
        // The buffer holds whole lines only, so the length before it ends a whole line.
        blad_ = e;
        bufor_.clear();
        try {
            ustaw_dlugosc(u_, calych_, nazwa_);
        } catch (const blad_wykonania&) {
            // The first failure is the one reported.
        }
        throw;
    }
    calych_ += bufor_.size();
    bufor_.clear();
}

}  // namespace kresto::detail
