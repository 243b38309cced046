#pragma once
// A dialog's event table: one constant array of (control id or id range,
// notification code) → member handler rows, read as data and searched in
// order by RouteCommand. Typical use:
//
//   const CommandEntry<CMyDlg> CMyDlg::kCommands[] = {
//       BnClicked(1051, &CMyDlg::OnOpen),
//       LbnSelChange(1002, &CMyDlg::OnTeamSelected),
//       BnClickedRange(1087, 1128, &CMyDlg::OnCardClicked),
//   };
//   // Defined after the table, where its size is known.
//   bool CMyDlg::OnCommand(UINT id, UINT code) {
//       return RouteCommand(*this, kCommands, id, code) || CDialog::OnCommand(id, code);
//   }
//
// (The row makers are not named On...: inside a window class those names
// would find CWnd's handlers first.)

#include <cstddef>
#include <span>

#include "platform/ui/types.h"

template <class T>
struct CommandEntry {
    UINT firstId = 0;
    UINT lastId = 0;
    UINT code = 0;
    void (T::*handler)() = nullptr;
    void (T::*idHandler)(UINT id) = nullptr;  // for id ranges that need the id
};

template <class T>
constexpr CommandEntry<T> BnClicked(UINT id, void (T::*handler)()) {
    return {id, id, BN_CLICKED, handler, nullptr};
}

template <class T>
constexpr CommandEntry<T> BnClickedRange(UINT firstId, UINT lastId, void (T::*handler)()) {
    return {firstId, lastId, BN_CLICKED, handler, nullptr};
}

template <class T>
constexpr CommandEntry<T> BnClickedRange(UINT firstId, UINT lastId, void (T::*handler)(UINT)) {
    return {firstId, lastId, BN_CLICKED, nullptr, handler};
}

template <class T>
constexpr CommandEntry<T> LbnSelChange(UINT id, void (T::*handler)()) {
    return {id, id, LBN_SELCHANGE, handler, nullptr};
}

template <class T>
constexpr CommandEntry<T> LbnDblClk(UINT id, void (T::*handler)()) {
    return {id, id, LBN_DBLCLK, handler, nullptr};
}

// The text of an edit field changed, by the user or the program.
template <class T>
constexpr CommandEntry<T> EnChange(UINT id, void (T::*handler)()) {
    return {id, id, EN_CHANGE, handler, nullptr};
}

template <class T>
constexpr CommandEntry<T> CbnSelChange(UINT id, void (T::*handler)()) {
    return {id, id, CBN_SELCHANGE, handler, nullptr};
}

template <class T>
constexpr CommandEntry<T> Notification(UINT id, UINT code, void (T::*handler)()) {
    return {id, id, code, handler, nullptr};
}

// Calls the first matching row's handler; false when no row matches.
template <class T>
bool RouteCommand(T& target, std::span<const CommandEntry<T>> table, UINT id, UINT code) {
    for (const CommandEntry<T>& e : table) {
        if (code != e.code || id < e.firstId || id > e.lastId) {
            continue;
        }
        if (e.idHandler != nullptr) {
            (target.*e.idHandler)(id);
        } else if (e.handler != nullptr) {
            (target.*e.handler)();
        }
        return true;
    }
    return false;
}

template <class T, std::size_t N>
bool RouteCommand(T& target, const CommandEntry<T> (&table)[N], UINT id, UINT code) {
    return RouteCommand(target, std::span<const CommandEntry<T>>(table), id, code);
}
