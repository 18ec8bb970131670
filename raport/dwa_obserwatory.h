// One listener that hands every call of a lamp run on to two others, so that a run can feed
// the report and the plan at once.
#pragma once

#include "placement/obserwator_latarni.h"

namespace kresto::raport {

// Both are told of each call, `a` first; both outlive this object.
class dwa_obserwatory : public obserwator_latarni {
public:
    dwa_obserwatory(obserwator_latarni& a, obserwator_latarni& b) : a_(a), b_(b) {}

    void poczatek_scenerii(const sceneria_przebiegu& s) override {
        a_.poczatek_scenerii(s);
        b_.poczatek_scenerii(s);
    }
    void odcinek_toru(double x1, double y1, double x2, double y2) override {
        a_.odcinek_toru(x1, y1, x2, y2);
        b_.odcinek_toru(x1, y1, x2, y2);
    }
    void punkt_obiektu(double x, double y) override {
        a_.punkt_obiektu(x, y);
        b_.punkt_obiektu(x, y);
    }
    void budynek_spotkany(const spotkany_budynek& b) override {
        a_.budynek_spotkany(b);
        b_.budynek_spotkany(b);
    }
    void krzywa(const krzywa_sceny& k) override {
        a_.krzywa(k);
        b_.krzywa(k);
    }
    void budynek_rozmieszczany(const znaleziony_budynek& b, std::int32_t k) override {
        a_.budynek_rozmieszczany(b, k);
        b_.budynek_rozmieszczany(b, k);
    }
    void najblizszy_tor(std::int32_t n, const rekord_obiektu& o) override {
        a_.najblizszy_tor(n, o);
        b_.najblizszy_tor(n, o);
    }
    void strona_wybrana(odniesienie_strony o, double d) override {
        a_.strona_wybrana(o, d);
        b_.strona_wybrana(o, d);
    }
    void bok_rozpoczety(std::int64_t p, const rozmieszczenie_latarni::bok& s, const rozmieszczenie_latarni::bok& b2,
                        double d) override {
        a_.bok_rozpoczety(p, s, b2, d);
        b_.bok_rozpoczety(p, s, b2, d);
    }
    void latarnia_postawiona(const postawiona_latarnia& l) override {
        a_.latarnia_postawiona(l);
        b_.latarnia_postawiona(l);
    }
    void latarnia_porzucona(double x, double y) override {
        a_.latarnia_porzucona(x, y);
        b_.latarnia_porzucona(x, y);
    }
    void koniec_scenerii() override {
        a_.koniec_scenerii();
        b_.koniec_scenerii();
    }

private:
    obserwator_latarni& a_;
    obserwator_latarni& b_;
};

}  // namespace kresto::raport
