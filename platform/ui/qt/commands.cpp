// The commands on Qt: one QAction per command on the dialog's window holds
// its shortcuts (a window shortcut: active while the window is) and stands
// in its context menu, which opens on the context-menu events that reach
// the dialog's client surface: those of its background and of every control
// that leaves them to its parent (an edit field shows its own).

#include "platform/ui/commands.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/wnd_host.h"

namespace platform::ui {
namespace {

QKeySequence ToKeySequence(const KeyChord& chord) {
    Qt::KeyboardModifiers modifiers;
    if (chord.modifiers & kChordControl) {
        modifiers |= Qt::ControlModifier;
    }
    if (chord.modifiers & kChordShift) {
        modifiers |= Qt::ShiftModifier;
    }
    if (chord.modifiers & kChordAlt) {
        modifiers |= Qt::AltModifier;
    }
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(chord.key)));
}

class CommandMenu : public QObject {
  public:
    CommandMenu(QWidget* window, CDialog& dialog, std::span<const MenuCommand> commands,
                std::function<bool(UINT)> enabled)
        : QObject(window), commands_(commands), enabled_(std::move(enabled)) {
        for (const MenuCommand& command : commands) {
            auto* action = new QAction(ToQString(command.label), window);
            QList<QKeySequence> keys;
            for (const KeyChord& chord : command.chords) {
                keys.append(ToKeySequence(chord));
            }
            action->setShortcuts(keys);
            action->setShortcutContext(Qt::WindowShortcut);
            const UINT id = command.id;
            QObject::connect(action, &QAction::triggered, this, [this, &dialog, id] {
                if (!enabled_ || enabled_(id)) {
                    dialog.OnCommand(id, BN_CLICKED);
                }
            });
            window->addAction(action);
            actions_.push_back(action);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ContextMenu) {
            return QObject::eventFilter(watched, event);
        }
        Show(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }

  private:
    void Show(QPoint at) {
        QMenu menu;
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            if (commands_[i].separatorBefore) {
                menu.addSeparator();
            }
            actions_[i]->setEnabled(!enabled_ || enabled_(commands_[i].id));
            menu.addAction(actions_[i]);
        }
        if (!testing::HasMenuChooser()) {
            menu.exec(at);
        } else {
            std::vector<testing::ShownMenuEntry> shown;
            for (QAction* action : actions_) {
                shown.push_back({FromQString(action->text() + QStringLiteral("\t") +
                                             action->shortcut().toString(QKeySequence::NativeText)),
                                 action->isEnabled()});
            }
            const int pick = testing::ChooseFromMenu(shown);
            if (pick >= 0 && static_cast<std::size_t>(pick) < actions_.size() &&
                actions_[static_cast<std::size_t>(pick)]->isEnabled()) {
                actions_[static_cast<std::size_t>(pick)]->trigger();
            }
        }
        // Shortcuts stay live whatever the menu showed: a refused one does
        // nothing through its handler.
        for (QAction* action : actions_) {
            action->setEnabled(true);
        }
    }

    std::span<const MenuCommand> commands_;
    std::function<bool(UINT)> enabled_;
    std::vector<QAction*> actions_;
};

}  // namespace

void InstallCommands(CDialog& dialog, std::span<const MenuCommand> commands,
                     std::function<bool(UINT id)> enabled) {
    QWidget* window = WidgetOf(&dialog);
    if (window == nullptr) {
        return;
    }
    auto* menu = new CommandMenu(window, dialog, commands, std::move(enabled));
    ClientWidget(window)->installEventFilter(menu);
}

}  // namespace platform::ui
