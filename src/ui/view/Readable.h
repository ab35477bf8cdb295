// What a screen reader reads of a full-screen window: its controls by their
// captions and its figures and texts, in reading order. Each window lists its
// own; the accessible interfaces (AccessibleDisplay) serve them.
#pragma once

#include <QAccessible>
#include <QRectF>
#include <QString>
#include <string>

namespace marroway {

struct ReadableItem {
    std::string key;  // stays the same while the item shows, whatever it reads
    QString name;     // what is read, as a player reads it
    QAccessible::Role role = QAccessible::StaticText;
    int control = -1;  // the window's control (index in controls()): pressed as a click on it
    bool checkable = false;
    bool checked = false;
    bool shown = true;  // a label's; a control's comes from the control
    QRectF rect;        // display pixels; a control's comes from the control

    static ReadableItem label(std::string key, QString name, const QRectF& rect, bool shown = true) {
        return {std::move(key), std::move(name), QAccessible::StaticText, -1, false, false, shown, rect};
    }
    bool operator==(const ReadableItem&) const = default;
};

}  // namespace marroway
