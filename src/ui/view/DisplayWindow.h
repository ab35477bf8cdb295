// What the game's full-screen windows share: the 800 x 600 display scaled to
// fit the window and centred, drawn at the device's resolution. A screen
// lists what it draws and the controls it takes clicks and keys on; this
// base paints that list, repaints only when the list changes, and sends a
// click (a press and a release on the same control) or a key to the same
// handler.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/view/Readable.h"

class QFont;

namespace marroway {

class Art;
class modRes;

// A font of the screens, in pixels of the 800 x 600 display.
struct DisplayFont {
    int pixels = 12;
    bool bold = false;
    // Point sizes as the screens give them, on a 96-dpi display.
    static DisplayFont points(double points, bool bold);
    QFont font() const;
    bool operator==(const DisplayFont&) const = default;
};

// One thing a screen draws below its controls, in display pixels. Items are
// painted in the order of the list.
struct DisplayItem {
    enum class Kind { Art, Text, Custom, Plate };
    Kind kind = Kind::Art;
    QRectF rect;
    // Art: the picture's name; Text: the text; Custom: what the drawing shows,
    // so that a change of it repaints.
    QString content;
    DisplayFont font;
    QColor colour;
    int flags = 0;   // Text: Qt alignment flags
    int custom = 0;  // Custom: which of the window's own drawings
    QColor edge;     // Plate: its rim, none when invalid

    static DisplayItem art(const QRectF& r, const QString& name) {
        return {Kind::Art, r, name, {}, {}, 0, 0, {}};
    }
    static DisplayItem text(const QRectF& r, int flags, const QString& s, DisplayFont f, QColor c) {
        return {Kind::Text, r, s, f, c, flags, 0, {}};
    }
    static DisplayItem drawing(int id, const QRectF& r, const QString& state = {}) {
        return {Kind::Custom, r, state, {}, {}, 0, id, {}};
    }
    // A rounded plate behind a text, so that the text reads whatever lies under it.
    static DisplayItem plate(const QRectF& r, QColor fill, QColor edge = {}) {
        return {Kind::Plate, r, {}, {}, fill, 0, 0, edge};
    }
    // A plate that fits this text as drawn in its box, with room around it.
    static DisplayItem plateFor(const DisplayItem& text, QColor fill, QColor edge = {}, double padX = 10,
                                double padY = 3);
    bool operator==(const DisplayItem&) const = default;
};

// A control a window draws and takes clicks and keys on.
struct DisplayControl {
    std::string name;
    QRectF rect;   // display pixels
    QString face;  // the picture; empty with a custom drawing
    bool visible = true;
    bool enabled = true;
    std::function<void()> click;
    std::vector<int> keys = {};  // Qt::Key values that press it
    int custom = 0;              // drawn by the window itself (drawCustom) when not 0

    // What the control looks like and whether it takes input, for the change check.
    bool sameLook(const DisplayControl& o) const {
        return name == o.name && rect == o.rect && face == o.face && visible == o.visible &&
               enabled == o.enabled && custom == o.custom;
    }
};

// The display's scale in a window of this size, and its top-left corner.
double displayScale(QSize window, QSize display);
QPointF displayOrigin(QSize window, QSize display);

// The control that a click at this display point reaches, or null: later
// controls lie above earlier ones, a hidden one takes nothing and a disabled
// one keeps the click from those under it.
const DisplayControl* controlAt(QPointF displayPoint, const std::vector<DisplayControl>& all);
// The control that this key presses, or null: the topmost shown control that
// lists the key; a disabled one refuses it as it refuses a click.
const DisplayControl* controlForKey(int key, const std::vector<DisplayControl>& all);

class DisplayWindow : public QWidget {
  public:
    using Control = DisplayControl;

    DisplayWindow(Art& art, modRes& display, QColor background, QWidget* parent, Qt::WindowFlags flags);

    // The controls, in the order they lie (later ones above).
    virtual std::vector<Control> controls() const = 0;

    // Repaints when what the window shows has changed since the last paint.
    void repaintIfChanged();
    // Runs after every click or key that reached a handler (the shell refreshes every window).
    void setAfterClick(std::function<void()> hook) { afterClick_ = std::move(hook); }
    // Keys of the whole game (full screen or window), tried after the screen's own.
    void setShellKeys(std::function<bool(int key)> hook) { shellKeys_ = std::move(hook); }
    // Presses a control as a click on it would; false when it refuses.
    bool press(const std::string& name);
    bool pressControl(int index);
    // What a screen reader reads: the controls by their captions, then the
    // screen's figures and texts (each window lists its own).
    virtual std::vector<ReadableItem> readable() const;
    // What the screen paints below its controls now, for the tests of its texts.
    std::vector<DisplayItem> paintedItems() const { return items(); }
    // The control with the keyboard focus (an index in controls()), or -1.
    int focusedControl() const { return focused_; }
    // Moves the keyboard focus to the next control that takes input (or back).
    void moveFocus(bool forward);
    // Covers this window exactly: full screen when it is, else the same place and size.
    void cover(const QWidget& under);

    // The display's scale and its top-left corner in the window.
    double scale() const;
    QPointF origin() const;
    // A point of the window in display pixels, and back.
    QPointF toDisplay(QPointF windowPoint) const;
    QPointF toWindow(QPointF displayPoint) const;
    // A display rectangle in whole device pixels of the window.
    QRect deviceRect(const QRectF& displayRect) const;

  protected:
    // What the window draws below its controls, in paint order.
    virtual std::vector<DisplayItem> items() const = 0;
    // The window's own drawings (DisplayItem::drawing, DisplayControl::custom).
    virtual void drawCustom(QPainter& p, int id, const QRectF& displayRect, const QRect& dirty);
    // Keys of the screen that belong to no control; true when taken.
    virtual bool keyAction(int key);
    // Runs a control's handler; after it, the shell's hook and the change check.
    virtual void forward(const std::function<void()>& handler);

    // Paints the background, the items and the controls.
    void paintAll(QPainter& p, const QRect& dirty);
    // Sets the painter to draw in display pixels.
    void toDisplayPixels(QPainter& p) const;
    void drawArt(QPainter& p, const QString& name, const QRectF& displayRect);
    // The covering screens' gold frame, 4 pixels inside the rectangle.
    static void drawFrame(QPainter& p, const QRectF& displayRect);
    // The covering screens' button, red with a gold rim, grey when there is
    // nothing to press; answers its face inside the rim, for the caption.
    static QRectF drawButtonFace(QPainter& p, const QRectF& displayRect, bool enabled = true);
    // That button with its caption in 15-pixel bold.
    static void drawButton(QPainter& p, const QRectF& displayRect, const QString& caption,
                           bool enabled = true);
    void drawFocusRing(QPainter& p, const std::vector<Control>& all);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The desktop closed the window: its model has closed too, and the shell follows.
    void closed();

    Art& art_;
    modRes& display_;
    std::function<void()> afterClick_;

  private:
    QColor background_;
    std::string pressed_;
    std::vector<DisplayItem> shownItems_;
    std::vector<Control> shownControls_;
    std::function<bool(int)> shellKeys_;
    int focused_ = -1;
};

}  // namespace marroway
