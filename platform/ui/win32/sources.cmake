# The Win32 backend's files (included by ../CMakeLists.txt).
set(ui_win32_sources
    app.cpp
    capture.cpp
    clipboard.cpp
    commands.cpp
    controls.cpp
    copied_values.cpp
    cursor.cpp
    dc.cpp
    dialog.cpp
    dialog_template.cpp
    dialog_view.cpp
    disabled_faces.cpp
    dpi.cpp
    edit_filter.cpp
    ending.cpp
    file_drop.cpp
    gdi_objects.cpp
    prompter.cpp
    window_proc.cpp
    wnd.cpp
    wnd_geometry.cpp
    wnd_state.cpp
)
set(ui_win32_testing_sources testing.cpp testing_commands.cpp)
# The platform's libraries the backend calls: windows and messages, GDI and
# GradientFill, common controls and their themes, the file dialogs, the shell.
set(ui_win32_libs user32 gdi32 msimg32 comctl32 uxtheme comdlg32 shell32)
