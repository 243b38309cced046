// The layer's dialog template written out as the platform's extended dialog
// template (DLGTEMPLATEEX), which the dialog manager builds the window from.

#include "platform/ui/win32/wnd_host.h"
// wnd_host.h (and so win32.h) first: see there.
#include <cstring>

namespace platform::ui {

namespace {

// The predefined classes by their atoms.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;
constexpr WORD kListBoxAtom = 0x0083;
constexpr WORD kComboBoxAtom = 0x0085;

constexpr int kDefaultPoints = 8;

WORD ClassAtom(ControlKind kind) {
    switch (kind) {
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
        case ControlKind::kGroupBox:
            return kButtonAtom;
        case ControlKind::kEdit:
            return kEditAtom;
        case ControlKind::kComboBox:
            return kComboBoxAtom;
        case ControlKind::kListBox:
            return kListBoxAtom;
        case ControlKind::kStatic:
        case ControlKind::kDialog:
            break;
    }
    return kStaticAtom;
}

// Little-endian words and double words, each item starting on a double word.
class TemplateWriter {
  public:
    void Word(WORD value) { bytes_.push_back(value); }
    void Dword(DWORD value) {
        Word(static_cast<WORD>(value & 0xFFFF));
        Word(static_cast<WORD>(value >> 16));
    }
    void Short(short value) { Word(static_cast<WORD>(value)); }
    void Text(std::u16string_view text) {
        for (char16_t c : text) {
            Word(static_cast<WORD>(c));
        }
        Word(0);
    }
    void AlignDword() {
        if (bytes_.size() % 2 != 0) {
            Word(0);
        }
    }
    std::vector<std::uint32_t> Take() {
        AlignDword();
        std::vector<std::uint32_t> out(bytes_.size() / 2);
        std::memcpy(out.data(), bytes_.data(), bytes_.size() * sizeof(WORD));
        return out;
    }

  private:
    std::vector<WORD> bytes_;
};

void WriteControl(TemplateWriter& out, const ControlTemplate& c) {
    out.AlignDword();
    out.Dword(0);  // help id
    out.Dword(c.exStyle);
    out.Dword(ControlStyle(c));
    out.Short(c.x);
    out.Short(c.y);
    out.Short(c.cx);
    out.Short(c.cy);
    out.Dword(static_cast<DWORD>(c.id));
    out.Word(0xFFFF);
    out.Word(ClassAtom(c.kind));
    out.Text(c.text);
    out.Word(0);  // no creation data
}

}  // namespace

DWORD ControlStyle(const ControlTemplate& control) {
    DWORD style = control.style | WS_CHILD;
    if (control.kind == ControlKind::kGroupBox) {
        style = (style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_GROUPBOX;
    }
    // A list stands as high as its template makes it, not cut to whole items.
    if (control.kind == ControlKind::kListBox) {
        style |= LBS_NOINTEGRALHEIGHT;
    }
    return style;
}

std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& t) {
    TemplateWriter out;
    out.Word(1);       // version
    out.Word(0xFFFF);  // the extended form
    out.Dword(0);      // help id
    out.Dword(t.exStyle);
    out.Dword((t.style & ~static_cast<DWORD>(WS_VISIBLE)) | DS_SETFONT);
    out.Word(static_cast<WORD>(t.controls.size()));
    out.Short(0);
    out.Short(0);
    out.Short(t.cx);
    out.Short(t.cy);
    out.Word(0);  // no menu
    out.Word(0);  // the dialog class
    out.Text(t.caption);
    out.Word(static_cast<WORD>(t.fontPoints > 0 ? t.fontPoints : kDefaultPoints));
    out.Word(FW_NORMAL);
    out.Word(static_cast<WORD>(DEFAULT_CHARSET << 8));  // not italic; the character set
    out.Text(t.fontName.empty() ? kStandardDialogFont : t.fontName);
    for (const ControlTemplate& c : t.controls) {
        WriteControl(out, c);
    }
    return out.Take();
}

}  // namespace platform::ui
