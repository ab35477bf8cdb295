// The accessible interfaces of the painted windows and the amount arrows.
#include "ui/view/AccessibleDisplay.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <map>
#include <optional>

#include "ui/view/AmountArrow.h"
#include "ui/view/DisplayWindow.h"
#include "ui/view/MenuWindow.h"

namespace marroway {

namespace {

// One readable item of a window, looked up by its key at every question, so
// that it always answers what the window shows now.
class AccessibleItem final : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // Holds a key rather than an index or a copy, so the item stays the same one when the window's
    // list is reordered or its text changes.
    AccessibleItem(DisplayWindow* window, std::string key) : window_(window), key_(std::move(key)) {}

    struct Now {
        ReadableItem item;
        bool visible = true, enabled = true;
        QRectF rect;
    };
    // Fetches the window's list afresh and finds the key in it. The result is empty once the
    // window is gone or no longer lists the key, and every caller has to handle that.
    std::optional<Now> now() const {
        if (!window_) return std::nullopt;
        const std::vector<ReadableItem> all = window_->readable();
        const auto it =
            std::find_if(all.begin(), all.end(), [this](const ReadableItem& r) { return r.key == key_; });
        if (it == all.end()) return std::nullopt;
        // The item's own shown flag and rectangle stand, and it counts as enabled, unless it names
        // a control: then the control's values replace all three. A control index beyond the list
        // leaves the item's own values.
        Now n{*it, it->shown, true, it->rect};
        if (it->control >= 0) {
            const std::vector<DisplayControl> controls = window_->controls();
            if (it->control < static_cast<int>(controls.size())) {
                const DisplayControl& c = controls[static_cast<size_t>(it->control)];
                n.visible = c.visible;
                n.enabled = c.enabled;
                n.rect = c.rect;
            }
        }
        return n;
    }

    bool isValid() const override { return now().has_value(); }
    // There is no QObject behind an item, so Qt can find it only through its registered id or the
    // interface pointer itself.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(window_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const auto n = now();
        if (!n) return {};
        if (t == QAccessible::Name) return n->item.name;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Screen coordinates: deviceRect() converts the item's rectangle for the window, and
    // mapToGlobal() then moves its corner. AccessibleWindow::childAt() tests its point against
    // this.
    QRect rect() const override {
        const auto n = now();
        if (!n || !window_) return {};
        const QRect r = window_->deviceRect(n->rect);
        return QRect(window_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        const auto n = now();
        return n ? n->item.role : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const auto n = now();
        if (!n) {
            s.invalid = true;
            return s;
        }
        // A hidden window hides all its items, whatever their own flags say. Disabled, focusable
        // and focused are set only for items that name a control.
        s.invisible = !n->visible || !window_->isVisible();
        s.offscreen = s.invisible;
        if (n->item.control >= 0) {
            s.disabled = !n->enabled;
            s.focusable = n->visible && n->enabled;
            s.focused = window_->hasFocus() && window_->focusedControl() == n->item.control;
        }
        s.checkable = n->item.checkable;
        s.checked = n->item.checkable && n->item.checked;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // Plain text items have no action interface, so only an item with a control offers Press
        // to a reader.
        if (t == QAccessible::ActionInterface) {
            const auto n = now();
            if (n && n->item.control >= 0) return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override {
        if (name != pressAction() || !window_) return;
        const auto n = now();
        if (!n || n->item.control < 0) return;
        // After the reader's call has been answered: a handler may open a
        // message box and wait for the player, which the reader must not.
        QPointer<DisplayWindow> w = window_;
        const int control = n->item.control;
        // The window is the timer's context, so the call is dropped if the window is destroyed
        // first. The control number is the one found when the reader asked.
        QTimer::singleShot(0, w.data(), [w, control] {
            if (w) w->pressControl(control);
        });
    }

  private:
    // Turns null when the window is destroyed, which now() and the other methods check before they
    // use it.
    QPointer<DisplayWindow> window_;
    std::string key_;
};

// A full-screen window: its readable items are its children.
class AccessibleWindow final : public QAccessibleWidget {
  public:
    explicit AccessibleWindow(DisplayWindow* w) : QAccessibleWidget(w, QAccessible::Window) {}
    // The items are registered without a QObject, so Qt does not remove them along with one.
    // Deleting by id takes them out of its cache and frees them.
    ~AccessibleWindow() override {
        for (const auto& [key, id] : ids_) QAccessible::deleteAccessibleInterface(id);
    }

    DisplayWindow* display() const { return static_cast<DisplayWindow*>(widget()); }

    // The children are readable() in its order. child() and indexOfChild() count in the same list,
    // so an index means the same in all three as long as the list does not change between calls.
    int childCount() const override { return static_cast<int>(display()->readable().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<ReadableItem> all = display()->readable();
        if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
        return itemFor(all[static_cast<size_t>(index)].key);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<ReadableItem> all = display()->readable();
        for (size_t i = 0; i < all.size(); ++i) {
            // Only looks up items that already exist and creates none: an item that was never made
            // cannot be the one asked about.
            const auto id = ids_.find(all[i].key);
            if (id != ids_.end() && QAccessible::accessibleInterface(id->second) == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const std::vector<ReadableItem> all = display()->readable();
        // Searched from the end, so where items overlap the later one in the list is found.
        // Invisible items are passed over.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            QAccessibleInterface* c = itemFor(it->key);
            if (c && !c->state().invisible && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const int focused = display()->focusedControl();
        // No child has the focus unless the window itself has it, even if a control is still
        // marked as focused. Otherwise the first item that names the control is returned.
        if (!display()->hasFocus() || focused < 0) return nullptr;
        for (const ReadableItem& r : display()->readable())
            if (r.control == focused) return itemFor(r.key);
        return nullptr;
    }

    // Names and states that changed since the last call, told to the reader.
    void announce() {
        std::vector<Seen> now;
        const std::vector<ReadableItem> all = display()->readable();
        const std::vector<DisplayControl> controls = display()->controls();
        for (const ReadableItem& r : all) {
            // Merges item and control by the same rule as AccessibleItem::now(), but from one copy
            // of each list for all items.
            Seen s{r.key, r.name, r.shown, true, r.checked};
            if (r.control >= 0 && r.control < static_cast<int>(controls.size())) {
                s.shown = controls[static_cast<size_t>(r.control)].visible;
                s.enabled = controls[static_cast<size_t>(r.control)].enabled;
            }
            now.push_back(std::move(s));
        }
        for (const Seen& s : now) {
            const auto before =
                std::find_if(seen_.begin(), seen_.end(), [&s](const Seen& o) { return o.key == s.key; });
            // A key not seen last time has nothing to compare with, so the first call sends no
            // events and only fills seen_. An item that has left the list is not announced either.
            if (before == seen_.end()) continue;
            QAccessibleInterface* item = itemFor(s.key);
            if (before->name != s.name) {
                QAccessibleEvent event(item, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
            }
            // A set bit means that this state changed, not that it is now on. A control going from
            // enabled to disabled and one going back both set changed.disabled; the reader learns
            // the new value from state().
            QAccessible::State changed;
            changed.invisible = before->shown != s.shown;
            changed.disabled = before->enabled != s.enabled;
            changed.checked = before->checked != s.checked;
            if (changed.invisible || changed.disabled || changed.checked) {
                QAccessibleStateChangeEvent event(item, changed);
                QAccessible::updateAccessibility(&event);
            }
        }
        // Replaced as a whole after the events, so each change is told once and vanished keys are
        // forgotten.
        seen_ = std::move(now);
    }

    void focusMoved() {
        if (QAccessibleInterface* item = focusChild()) {
            QAccessibleEvent event(item, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }

  private:
    // What announce() compares. The rectangle is not part of it, so an item that only moves causes
    // no event.
    struct Seen {
        std::string key;
        QString name;
        bool shown, enabled, checked;
    };

    // Creates items on demand and returns the same one for a key each time. If Qt no longer knows
    // the stored id, a new item is registered and its id replaces the old. Registering hands the
    // item to Qt's cache, so it must be freed by id and not with delete.
    QAccessibleInterface* itemFor(const std::string& key) const {
        const auto it = ids_.find(key);
        if (it != ids_.end())
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(it->second)) return known;
        auto* item = new AccessibleItem(display(), key);
        ids_[key] = QAccessible::registerAccessibleInterface(item);
        return item;
    }

    // Mutable because the const queries, such as child() and focusChild(), create items through
    // itemFor().
    mutable std::map<std::string, QAccessible::Id> ids_;
    std::vector<Seen> seen_;
};

// An arrow of the menu's amount: a button with a Press action.
class AccessibleArrow final : public QAccessibleWidget {
  public:
    explicit AccessibleArrow(AmountArrow* arrow) : QAccessibleWidget(arrow, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<AmountArrow*>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
    // Press alone is offered, in place of the base class's own list of actions.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name != pressAction()) return;
        QPointer<AmountArrow> arrow = static_cast<AmountArrow*>(widget());
        // Deferred to the event loop as in AccessibleItem::doAction(), so the reader's call
        // returns before the press is handled.
        QTimer::singleShot(0, arrow.data(), [arrow] {
            if (arrow) arrow->press();
        });
    }
};

// Chooses by the object's real type and ignores the class name Qt passes. Null means "not ours"
// and lets Qt go on to its other factories. Qt caches and owns the interface returned.
QAccessibleInterface* factory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (auto* display = dynamic_cast<DisplayWindow*>(object)) return new AccessibleWindow(display);
    // The menu is a window of its own beside the game, not a part of it.
    if (auto* menu = dynamic_cast<MenuWindow*>(object))
        return new QAccessibleWidget(menu, QAccessible::Window);
    if (auto* arrow = dynamic_cast<AmountArrow*>(object)) return new AccessibleArrow(arrow);
    return nullptr;
}

// Null while no assistive technology is active, so announcements then build no interfaces and read
// no lists. The cast also gives null if Qt holds another kind of interface for the window.
AccessibleWindow* known(DisplayWindow& window) {
    if (!QAccessible::isActive()) return nullptr;
    return dynamic_cast<AccessibleWindow*>(QAccessible::queryAccessibleInterface(&window));
}

}  // namespace

void installAccessibleDisplays() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

// To be called once the window's readable() and controls() give the new values, since announce()
// reads them at once.
void announceChanges(DisplayWindow& window) {
    if (AccessibleWindow* w = known(window)) w->announce();
}

// Reads the focus at the time of the call, so the window must have moved it already.
void announceFocus(DisplayWindow& window) {
    if (AccessibleWindow* w = known(window)) w->focusMoved();
}

}  // namespace marroway
