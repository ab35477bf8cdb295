// The meters' and the statistics' screen around what each shows.
#include "ui/view/ReportWindow.h"

#include <QCloseEvent>
#include <QPainter>

#include "ui/view/Keys.h"
#include "ui/view/Palette.h"

namespace marroway {

ReportWindow::ReportWindow(const QString& title, const QRectF& exitPlace, const QString& exitCaption,
                           std::function<void()> exit, Art& art, modRes& display, QWidget* parent)
    : DisplayWindow(art, display, Palette::kBlack, parent, Qt::Dialog | Qt::FramelessWindowHint),
      exitPlace_(exitPlace),
      exitCaption_(exitCaption),
      exit_(std::move(exit)) {
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
}

std::vector<ReportWindow::Control> ReportWindow::controls() const {
    auto* self = const_cast<ReportWindow*>(this);  // the click closes the window
    // Escape, as on the main screen, closes what is on top: this screen.
    return {{"cmdExit", exitPlace_, QString(), true, true, [self] { self->close(); },
             Keys::keysFor(Keys::Screen::Game, Keys::Action::Close), kExitButton}};
}

void ReportWindow::drawCustom(QPainter& p, int id, const QRectF& r, const QRect&) {
    p.setRenderHint(QPainter::Antialiasing);
    toDisplayPixels(p);
    if (id == kFrame)
        drawFrame(p, r);
    else if (id == kExitButton)
        drawButton(p, r, exitCaption_);  // as the recall's Exit
    else
        drawReport(p, id, r);
}

void ReportWindow::closeEvent(QCloseEvent* event) {
    // However the window goes, the screen closes once.
    if (!exited_) {
        exited_ = true;
        if (exit_) exit_();
    }
    event->accept();
    closed();
}

}  // namespace marroway
