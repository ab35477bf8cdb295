// The texts of auto play's limits.
#include "ui/view/AutoPlayTexts.h"

#include <QCoreApplication>

namespace marroway::AutoPlayTexts {

namespace {
QString tr(const char* text, int n = -1) {
    return QCoreApplication::translate("AutoPlay", text, nullptr, n);
}
}  // namespace

QString games(int32_t games) {
    return games == 0 ? tr("Until stopped") : tr("%n games", games);
}

QString loss(int32_t credits) {
    return credits == 0 ? tr("Off") : tr("%1 credits").arg(credits);
}

QString win(int32_t factor) {
    return factor == 0 ? tr("Off") : tr("%1x the total bet").arg(factor);
}

QString stopLine(const AutoPlayStop& stop) {
    switch (stop.limit) {
        case AutoPlayStop::Limit::Games:
            return tr("Auto play stopped: %n games played", stop.figure);
        case AutoPlayStop::Limit::Loss:
            return tr("Auto play stopped: the credits fell by %1").arg(stop.figure);
        case AutoPlayStop::Limit::SingleWin:
            return tr("Auto play stopped: a win of %1x the total bet").arg(stop.figure);
        case AutoPlayStop::Limit::FreeGames:
            return tr("Auto play stopped: free games won");
    }
    return {};
}

}  // namespace marroway::AutoPlayTexts
