#pragma once
// A dialog's event table: one constant array of (control id or id range,
// notification code) → member handler rows, read as data and searched in
// order by RouteCommand. Typical use:
//
//   const CommandEntry<CMyDlg> CMyDlg::kCommands[] = {
//       OnClicked(1051, &CMyDlg::OnOpen),
//       OnSelChange(1002, &CMyDlg::OnTeamSelected),
//       OnClickedRange(1087, 1128, &CMyDlg::OnCardClicked),
//   };
//   bool CMyDlg::OnCommand(UINT id, UINT code) {
//       return RouteCommand(*this, std::span(kCommands), id, code) || CDialog::OnCommand(id, code);
//   }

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
constexpr CommandEntry<T> OnClicked(UINT id, void (T::*handler)()) {
    return {id, id, BN_CLICKED, handler, nullptr};
}

template <class T>
constexpr CommandEntry<T> OnClickedRange(UINT firstId, UINT lastId, void (T::*handler)()) {
    return {firstId, lastId, BN_CLICKED, handler, nullptr};
}

template <class T>
constexpr CommandEntry<T> OnClickedRange(UINT firstId, UINT lastId, void (T::*handler)(UINT)) {
    return {firstId, lastId, BN_CLICKED, nullptr, handler};
}

// LBN_SELCHANGE and CBN_SELCHANGE share one code.
template <class T>
constexpr CommandEntry<T> OnSelChange(UINT id, void (T::*handler)()) {
    return {id, id, LBN_SELCHANGE, handler, nullptr};
}

template <class T>
constexpr CommandEntry<T> OnCommandCode(UINT id, UINT code, void (T::*handler)()) {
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
