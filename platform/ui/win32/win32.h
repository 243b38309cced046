#pragma once
// The platform's headers, for the Win32 backend's own files: each of them
// includes this before anything else. From here on the platform's names and
// values stand in for the layer's constants and aliases (types.h says how the
// two sides agree), and the macros that would rename the layer's members of
// the same names are undone: the backend calls the wide forms by their own
// names (::MessageBoxW, ::SetWindowTextW, ...).

#include <windows.h>
// windows.h first: the others rely on its definitions.
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#define GAFFER_WIN32_HEADERS 1

#undef CreateFontIndirect
#undef DrawText
#undef GetDlgItemText
#undef GetWindowText
#undef GetWindowTextLength
#undef MessageBox
#undef SetDlgItemText
#undef SetWindowText
