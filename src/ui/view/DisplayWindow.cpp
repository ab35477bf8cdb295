// The scaled display of the full-screen windows, its painting and its input.
#include "ui/view/DisplayWindow.h"

#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/view/AccessibleDisplay.h"
#include "ui/view/Art.h"
#include "ui/view/Keys.h"
#include "ui/view/Palette.h"
#include "ui/view/modRes.h"

namespace marroway {

// Screens give sizes in points, and 96 dots to a 72-point inch makes 9 points 12 pixels. Fractions
// round to the nearest pixel, so 10 points (13.33) become 13.
DisplayFont DisplayFont::points(double points, bool bold) {
    return {static_cast<int>(std::lround(points * 96.0 / 72.0)), bold};
}

QFont DisplayFont::font() const {
    return Palette::font(pixels, bold);
}

// Measures the text with the same font, box and flags that paintAll draws it with, so the plate
// hugs the words and not the whole box. With the default padding, words of 100 x 18 get a plate of
// 120 x 24. Put the plate before its text in the list, or it is painted over it.
DisplayItem DisplayItem::plateFor(const DisplayItem& text, QColor fill, QColor edge, double padX,
                                  double padY) {
    const QFontMetricsF metrics(text.font.font());
    const QRectF used = metrics.boundingRect(text.rect, text.flags, text.content);
    return plate(used.adjusted(-padX, -padY, padX, padY), fill, edge);
}

// The smaller of the two ratios, so that the whole display fits. A 1920 x 1080 window gives an 800
// x 600 display min(2.4, 1.8) = 1.8.
double displayScale(QSize window, QSize display) {
    return std::min(window.width() / static_cast<double>(display.width()),
                    window.height() / static_cast<double>(display.height()));
}

// Halves the room left over on each axis. At scale 1.8 in a 1920 x 1080 window, 800 x 600 takes
// 1440 x 1080, so the corner is at (240, 0).
QPointF displayOrigin(QSize window, QSize display) {
    const double s = displayScale(window, display);
    return QPointF((window.width() - display.width() * s) / 2.0,
                   (window.height() - display.height() * s) / 2.0);
}

// The search ends at the topmost visible control under the point, even when that one is disabled.
// The answer points into the caller's list, which must outlive it.
const DisplayControl* controlAt(QPointF p, const std::vector<DisplayControl>& all) {
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->visible && it->rect.contains(p)) return it->enabled ? &*it : nullptr;
    }
    return nullptr;
}

// Null has two meanings here: no shown control lists the key, or the topmost one that does is
// disabled. keyPressEvent tells them apart with a check of its own.
const DisplayControl* controlForKey(int key, const std::vector<DisplayControl>& all) {
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->visible && std::find(it->keys.begin(), it->keys.end(), key) != it->keys.end())
            return it->enabled ? &*it : nullptr;
    }
    return nullptr;
}

DisplayWindow::DisplayWindow(Art& art, modRes& display, QColor background, QWidget* parent,
                             Qt::WindowFlags flags)
    : QWidget(parent, flags), art_(art), display_(display), background_(background) {
    // Qt does not clear an opaque window before a paint, so paintAll has to fill all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

// Worked out from the current size at each call and kept nowhere, so a resize needs no more than a
// repaint.
double DisplayWindow::scale() const {
    return displayScale(size(), display_.display);
}

QPointF DisplayWindow::origin() const {
    return displayOrigin(size(), display_.display);
}

// Undoes toWindow. With the origin at (240, 0) and a scale of 1.8, the window point (420, 180) is
// (100, 100) on the display.
QPointF DisplayWindow::toDisplay(QPointF windowPoint) const {
    return (windowPoint - origin()) / scale();
}

QPointF DisplayWindow::toWindow(QPointF displayPoint) const {
    return origin() + displayPoint * scale();
}

// Rounds the corners, not the size, so that rectangles touching on the display still touch in the
// window. At scale 1.5 from 0, two 33-pixel cells meet at 49.5, which becomes 50 for both: they
// are 50 and 49 wide, with no gap or overlap.
QRect DisplayWindow::deviceRect(const QRectF& r) const {
    const QPointF a = toWindow(r.topLeft()), b = toWindow(r.bottomRight());
    const int left = static_cast<int>(std::lround(a.x())), top = static_cast<int>(std::lround(a.y()));
    return QRect(left, top, static_cast<int>(std::lround(b.x())) - left,
                 static_cast<int>(std::lround(b.y())) - top);
}

void DisplayWindow::toDisplayPixels(QPainter& p) const {
    // The move comes before the scaling, as the origin is already in window pixels. The change
    // stays on the painter, so callers need a save and restore around it.
    p.translate(origin());
    p.scale(scale(), scale());
}

void DisplayWindow::drawFrame(QPainter& p, const QRectF& displayRect) {
    p.setPen(QPen(Palette::kGold, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(displayRect.adjusted(4, 4, -4, -4));
}

QRectF DisplayWindow::drawButtonFace(QPainter& p, const QRectF& displayRect, bool enabled) {
    // Half of the 2-pixel rim falls outside the outline, so the inset of 1 keeps it within the
    // control's rectangle.
    const QRectF face = displayRect.adjusted(1, 1, -1, -1);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, enabled ? Palette::kButtonTop : Palette::kButtonOffTop);
    g.setColorAt(1, enabled ? Palette::kButtonBottom : Palette::kButtonOffBottom);
    p.setBrush(g);
    p.setPen(QPen(enabled ? Palette::kGold : Palette::kButtonOffRim, 2));
    p.drawRoundedRect(face, 6, 6);
    return face;
}

void DisplayWindow::drawButton(QPainter& p, const QRectF& displayRect, const QString& caption, bool enabled) {
    const QRectF face = drawButtonFace(p, displayRect, enabled);
    p.setFont(DisplayFont{15, true}.font());
    // The greyed caption still reads: 5.3:1 at the face's lightest.
    p.setPen(enabled ? Palette::kWhite : Palette::kButtonOffText);
    p.drawText(face, Qt::AlignCenter, caption);
}

void DisplayWindow::drawArt(QPainter& p, const QString& name, const QRectF& displayRect) {
    // Unlike the other drawing helpers, this one works in window pixels, so the painter must not
    // be scaled to the display when it is called.
    const QRect r = deviceRect(displayRect);
    if (r.isEmpty()) return;
    const qreal dpr = devicePixelRatioF();
    // Asks for the picture at the screen's real resolution: at a pixel ratio of 2, a 115 x 115
    // rectangle takes a 230 x 230 pixmap. The ratio set on it then brings it back to 115 x 115
    // when drawn.
    QPixmap pm = art_.pixmap(name, (QSizeF(r.size()) * dpr).toSize());
    pm.setDevicePixelRatio(dpr);
    p.drawPixmap(r.topLeft(), pm);
}

// Windows without drawings of their own need no override. An override gets the painter in window
// pixels and calls toDisplayPixels itself if it wants the display's.
void DisplayWindow::drawCustom(QPainter&, int, const QRectF&, const QRect&) {}

void DisplayWindow::paintAll(QPainter& p, const QRect& dirty) {
    p.setRenderHint(QPainter::TextAntialiasing);
    // Also colours the margins beside or above the display when the window has another shape.
    p.fillRect(rect(), background_);
    for (const DisplayItem& item : items()) {
        switch (item.kind) {
            case DisplayItem::Kind::Art:
                drawArt(p, item.content, item.rect);
                break;
            case DisplayItem::Kind::Text:
                p.save();
                toDisplayPixels(p);
                p.setFont(item.font.font());
                p.setPen(item.colour);
                p.drawText(item.rect, item.flags, item.content);
                p.restore();
                break;
            case DisplayItem::Kind::Custom:
                // The save and restore keep a drawing's scale, pen and brush from reaching the art
                // drawn after it, which counts on window pixels.
                p.save();
                drawCustom(p, item.custom, item.rect, dirty);
                p.restore();
                break;
            case DisplayItem::Kind::Plate: {
                p.save();
                toDisplayPixels(p);
                p.setRenderHint(QPainter::Antialiasing);
                p.setBrush(item.colour);
                p.setPen(item.edge.isValid() ? QPen(item.edge, 1.5) : QPen(Qt::NoPen));
                // Low plates get smaller corners: 18 pixels high gives a radius of 6, and from 24
                // up it stays at 8.
                const double radius = std::min(8.0, item.rect.height() / 3);
                p.drawRoundedRect(item.rect, radius, radius);
                p.restore();
                break;
            }
        }
    }
    const std::vector<Control> all = controls();
    for (const Control& c : all) {
        if (!c.visible) continue;
        // A custom drawing takes precedence over a picture. A control with neither paints nothing
        // but still takes clicks and keys.
        if (c.custom) {
            p.save();
            drawCustom(p, c.custom, c.rect, dirty);
            p.restore();
        } else if (!c.face.isEmpty()) {
            drawArt(p, c.face, c.rect);
        }
    }
    drawFocusRing(p, all);
}

void DisplayWindow::drawFocusRing(QPainter& p, const std::vector<Control>& all) {
    // The focus is an index into a list that controls() builds anew each time, so it may lie past
    // the end of a shorter one.
    if (!hasFocus() || focused_ < 0 || focused_ >= static_cast<int>(all.size())) return;
    const Control& c = all[static_cast<size_t>(focused_)];
    if (!c.visible) return;
    // A light ring around the control with a dark line inside it: the ring
    // stands out from the screen's background, the line from the control's face.
    p.save();
    toDisplayPixels(p);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Palette::kFocusRing, 3));
    p.drawRoundedRect(c.rect.adjusted(-3.5, -3.5, 3.5, 3.5), 5, 5);
    p.setPen(QPen(Palette::kFocusRingInner, 1));
    p.drawRoundedRect(c.rect.adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
    p.restore();
}

void DisplayWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    paintAll(p, event->rect());
}

void DisplayWindow::repaintIfChanged() {
    // Comes before the early return, so it runs even when nothing on the screen looks different.
    announceChanges(*this);
    std::vector<DisplayItem> nowItems = items();
    std::vector<Control> nowControls = controls();
    // The sizes are compared first because std::equal reads as many shown controls as there are
    // new ones. Handlers and keys are not compared, so a change in those alone brings no repaint.
    const bool same = nowItems == shownItems_ && nowControls.size() == shownControls_.size() &&
                      std::equal(nowControls.begin(), nowControls.end(), shownControls_.begin(),
                                 [](const Control& a, const Control& b) { return a.sameLook(b); });
    if (same) return;
    shownItems_ = std::move(nowItems);
    shownControls_ = std::move(nowControls);
    update();
}

// The handler comes first and the change check last, so that the check sees what both the handler
// and the hook changed. The window must still exist when the handler returns, and the handler must
// not be an empty function, since calling one throws.
void DisplayWindow::forward(const std::function<void()>& handler) {
    handler();
    if (afterClick_) afterClick_();
    repaintIfChanged();
}

// The first control of that name is pressed, so names should be unique within a window.
bool DisplayWindow::press(const std::string& name) {
    const std::vector<Control> all = controls();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return pressControl(static_cast<int>(i));
    return false;
}

bool DisplayWindow::pressControl(int index) {
    // The list is fetched anew, so a press is judged by whether the control may take it now.
    const std::vector<Control> all = controls();
    if (index < 0 || index >= static_cast<int>(all.size())) return false;
    const Control& c = all[static_cast<size_t>(index)];
    if (!c.visible || !c.enabled) return false;
    const std::function<void()> click = c.click;
    forward(click);
    return true;
}

std::vector<ReadableItem> DisplayWindow::readable() const {
    std::vector<ReadableItem> all;
    const std::vector<Control> list = controls();
    for (size_t i = 0; i < list.size(); ++i)
        all.push_back({list[i].name, QString::fromStdString(list[i].name), QAccessible::Button,
                       static_cast<int>(i), false, false, true, list[i].rect});
    return all;
}

// Only moves the mark and presses nothing. With nothing to press, the focus stays as it was;
// otherwise it wraps round at either end.
void DisplayWindow::moveFocus(bool forward) {
    // The controls that take input, in reading order: by rows, then left to right.
    const std::vector<Control> all = controls();
    std::vector<int> order;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].visible && all[i].enabled) order.push_back(static_cast<int>(i));
    if (order.empty()) return;
    // Controls share a row only if their tops are exactly equal. Tops and lefts of (500, 400),
    // (500, 100) and (90, 100) for indexes 0, 1 and 2 give the order 2, 1, 0.
    std::stable_sort(order.begin(), order.end(), [&all](int a, int b) {
        const QRectF &ra = all[static_cast<size_t>(a)].rect, &rb = all[static_cast<size_t>(b)].rect;
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    auto at = std::find(order.begin(), order.end(), focused_);
    // No focus yet, or its control has since been hidden or disabled: start from the first going
    // forward, from the last going back.
    if (at == order.end())
        focused_ = forward ? order.front() : order.back();
    else if (forward)
        focused_ = std::next(at) == order.end() ? order.front() : *std::next(at);
    else
        focused_ = at == order.begin() ? order.back() : *std::prev(at);
    // The focus is no part of what repaintIfChanged compares, so the ring needs its own repaint.
    update();
    announceFocus(*this);
}

// Qt calls this for Tab and Shift+Tab. The answer true keeps the focus in this window instead of
// letting Qt hand it to another widget.
bool DisplayWindow::focusNextPrevChild(bool next) {
    moveFocus(next);
    return true;
}

void DisplayWindow::focusInEvent(QFocusEvent*) {
    if (focused_ >= 0) update();
    announceFocus(*this);
}

void DisplayWindow::focusOutEvent(QFocusEvent*) {
    if (focused_ >= 0) update();
}

void DisplayWindow::changeEvent(QEvent* event) {
    // An active window without a focus widget gets the keys but not the
    // focus: take it, so that the focus ring and a screen reader follow Tab.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !hasFocus())
        setFocus(Qt::ActiveWindowFocusReason);
    QWidget::changeEvent(event);
}

void DisplayWindow::mousePressEvent(QMouseEvent* event) {
    // Any new press forgets the last one, so a right press during a left one cancels the click.
    pressed_.clear();
    if (event->button() != Qt::LeftButton) return;
    const std::vector<Control> all = controls();
    if (const Control* c = controlAt(toDisplay(event->position()), all)) pressed_ = c->name;
}

void DisplayWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_.empty()) return;
    const std::string pressed = std::move(pressed_);
    // A moved-from string has no certain content, so it is emptied explicitly before a handler can
    // run.
    pressed_.clear();
    // A click is a press and a release on the same control that may take it now.
    const std::vector<Control> all = controls();
    const Control* c = controlAt(toDisplay(event->position()), all);
    if (c && c->name == pressed) {
        const std::function<void()> click = c->click;
        forward(click);
    }
}

bool DisplayWindow::keyAction(int) {
    return false;
}

void DisplayWindow::keyPressEvent(QKeyEvent* event) {
    // A key held down presses once.
    if (event->isAutoRepeat()) return;
    const int key = event->key();
    const std::vector<Control> all = controls();
    // Space and Return press the control with the focus, refused where a click would be.
    if (focused_ >= 0 && focused_ < static_cast<int>(all.size()) && Keys::pressesFocused(key) &&
        all[static_cast<size_t>(focused_)].visible) {
        // The key is used up even when the control refuses it, so it never goes on to another
        // control that lists it.
        pressControl(focused_);
        return;
    }
    const auto listed = [key](const Control& c) {
        return c.visible && std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end();
    };
    // A key listed by a shown control belongs to the controls, even if the one it reaches is
    // disabled: it then does nothing, and neither keyAction nor the shell gets it.
    if (std::any_of(all.begin(), all.end(), listed)) {
        // The control's own handler, refused where a click would be.
        if (const Control* c = controlForKey(key, all)) {
            const std::function<void()> click = c->click;
            forward(click);
        }
        return;
    }
    // The shell is asked only when the screen declines the key. No hook or change check follows
    // here, unlike after forward.
    if (keyAction(key) || (shellKeys_ && shellKeys_(key))) return;
    QWidget::keyPressEvent(event);
}

void DisplayWindow::resizeEvent(QResizeEvent*) {
    update();
}

void DisplayWindow::cover(const QWidget& under) {
    if (under.isFullScreen()) {
        setGeometry(under.geometry());
        // showFullScreen is also needed for a window that is hidden but still marked full screen.
        if (!isFullScreen() || !isVisible()) showFullScreen();
    } else {
        // Leaving full screen brings back the window's earlier geometry, so the new one is set
        // after it.
        if (isFullScreen()) showNormal();
        setGeometry(under.geometry());
        if (!isVisible()) show();
    }
}

// For a window's closeEvent, once its model is closed. There is no change check, as the window is
// going away.
void DisplayWindow::closed() {
    if (afterClick_) afterClick_();
}

}  // namespace marroway
