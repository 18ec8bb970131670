// Font choice for the windows.
#include "ui/czcionki.h"

#include <QStringList>

namespace kresto {

QFont czcionka_bezszeryfowa(double punkty, bool pogrubiona) {
    QFont f;
    // The design's bitmap sans face is rarely installed; its metric-compatible and common
    // sans-serif faces come first, then whatever the system calls sans-serif.
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                   QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans"),
                   QStringLiteral("Sans Serif")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punkty);
    f.setBold(pogrubiona);
    return f;
}

}  // namespace kresto
