// The texts of auto play's limits.
#include "ui/view/AutoPlayTexts.h"

#include <QCoreApplication>

namespace marroway::AutoPlayTexts {

// Puts auto play's limits, and the one that stopped it, into translated words. In the three
// choices a figure of 0 means no limit and has its own wording. translate() fills in %n itself, as
// the count also picks the plural form, while %1 is filled by arg() after the translation.
QString games(int32_t games) {
    return games == 0 ? QCoreApplication::translate("AutoPlay", "Until stopped")
                      : QCoreApplication::translate("AutoPlay", "%n games", nullptr, games);
}

QString loss(int32_t credits) {
    return credits == 0 ? QCoreApplication::translate("AutoPlay", "Off")
                        : QCoreApplication::translate("AutoPlay", "%1 credits").arg(credits);
}

QString win(int32_t factor) {
    return factor == 0 ? QCoreApplication::translate("AutoPlay", "Off")
                       : QCoreApplication::translate("AutoPlay", "%1x the total bet").arg(factor);
}

QString stopLine(const AutoPlayStop& stop) {
    switch (stop.limit) {
        case AutoPlayStop::Limit::Games:
            return QCoreApplication::translate("AutoPlay", "Auto play stopped: %n games played", nullptr,
                                               stop.figure);
        case AutoPlayStop::Limit::Loss:
            return QCoreApplication::translate("AutoPlay", "Auto play stopped: the credits fell by %1")
                .arg(stop.figure);
        case AutoPlayStop::Limit::SingleWin:
            return QCoreApplication::translate("AutoPlay", "Auto play stopped: a win of %1x the total bet")
                .arg(stop.figure);
        // This line has no place for a number, so stop.figure is not read.
        case AutoPlayStop::Limit::FreeGames:
            return QCoreApplication::translate("AutoPlay", "Auto play stopped: free games won");
    }
    // Reached only with a value outside the cases above; the line is then empty.
    return {};
}

}  // namespace marroway::AutoPlayTexts
