#pragma once
// Work done inside a modal dialog's own loop, on the dialog, once it has
// been shown and has become the active window (the toolkit may activate a
// window a few turns of the loop after showing it).

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/testing.h"

namespace testsupport {

inline constexpr int kActivationTurns = 500;

// Call before the call that runs the dialog. The work must end the dialog.
template <class T>
void WhenActive(std::function<void(T&)> work, int turnsLeft = kActivationTurns) {
    platform::ui::testing::RunSoon([work = std::move(work), turnsLeft]() mutable {
        if (auto* dialog = dynamic_cast<T*>(platform::ui::testing::ActiveWindow())) {
            work(*dialog);
        } else if (turnsLeft > 0) {
            WhenActive<T>(std::move(work), turnsLeft - 1);
        } else {
            ADD_FAILURE() << "the dialog never became the active window";
        }
    });
}

}  // namespace testsupport
