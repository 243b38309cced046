#pragma once
// CDialog: a window built from a dialog template. Controls stand where the
// template puts them, dialog units mapped to pixels from the dialog font as
// the platform does (x · average character width / 4, y · character height / 8).
// Enter presses the focused push button, else the default button named by
// SetDefID, else accepts; Escape and the close box cancel. Before each child paints, the
// dialog's OnCtlColor is asked for its colours. A dialog larger than the
// screen scrolls its controls.

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/dialog_template.h"
#include "platform/ui/wnd.h"

namespace platform::ui {
class NativeDialog;  // see dialog_native.h
}  // namespace platform::ui

#if !defined(GAFFER_WIN32_HEADERS)  // where the platform's own stands
inline constexpr WORD DC_HASDEFID = 0x534B;
#endif

class CDialog : public CWnd {
  public:
    explicit CDialog(const platform::ui::DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    // Builds the window and its controls and runs OnInitDialog, without
    // showing the window. 0 when it already exists.
    BOOL Create();
    // Create (if not done yet), show centred and run modally until EndDialog;
    // returns EndDialog's result. A dialog ended in OnInitDialog is never shown.
    // OnInitDialog runs only once, however often the dialog is run.
    virtual int DoModal();

    // Runs once, after the controls exist and before the window is shown.
    virtual BOOL OnInitDialog();
    virtual void OnOK();      // EndDialog(IDOK)
    virtual void OnCancel();  // EndDialog(IDCANCEL)
    void EndDialog(int result);
    // The result once EndDialog has run.
    std::optional<int> GetEndResult() const { return endResult_; }

    // The default push button (DM_SETDEFID); 0 names none.
    void SetDefID(UINT id);
    // MAKELONG(id, DC_HASDEFID), or 0 when none is named.
    DWORD GetDefID() const;

    void MapDialogRect(CRect* rect) const;
    // Pixels per 4 horizontal and 8 vertical dialog units.
    CSize GetBaseUnits() const { return baseUnits_; }
    CFont* GetDialogFont() const { return dialogFont_.get(); }
    void CenterWindow();
    // Keeps the window within the screen's available area: when the
    // template is larger, the window takes what room there is and its
    // controls scroll. At the template's size nothing changes.
    void FitToScreen();
    // Where the window is drawn at its monitor's DPI (Win32), its move to a
    // monitor of another: the dialog font, dialog units and controls'
    // places made again at the new DPI, in the suggested window rectangle
    // (screen coordinates; none keeps the window's place).
    void FollowDpi(UINT dpi, const CRect* suggested);

    const platform::ui::DialogTemplate& GetTemplate() const { return template_; }

    // Answers nothing (null): the toolkit's colours stay.
    CBrush* OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    // IDOK → OnOK, IDCANCEL → OnCancel.
    bool OnCommand(UINT id, UINT code) override;

    // The Enter key as the platform's dialog manager handles it.
    void PressEnter();

  private:
    // The backend's: the window and its controls made, OnInitDialog run.
    BOOL MakeWindow();
    // The backend's: shows the window and runs its modal loop until EndDialog.
    int RunModal();
    // The backend's: the controls of the template made and bound.
    void BuildControls();
    // The middle's part of binding a control the backend made: its default
    // handler, known by its id (the first control of an id is the one it names).
    CWnd& BindControl(const platform::ui::ControlTemplate& control,
                      const std::shared_ptr<platform::ui::WindowHandle>& handle);
    // A list's or combo box's items from the template.
    static void AddTemplateItems(CWnd& control, const platform::ui::ControlTemplate& row);

    const platform::ui::DialogTemplate& template_;
    CWnd* parent_;
    std::unique_ptr<CFont> dialogFont_;
    CSize baseUnits_;
    UINT defId_ = 0;
    std::optional<int> endResult_;
    bool created_ = false;
    std::unique_ptr<platform::ui::NativeDialog> native_;  // what the backend keeps of it
    // The handlers the controls start with.
    std::vector<std::unique_ptr<CWnd>> controls_;
};
