// How much room a control's text needs as the toolkit draws it, measured the
// way each kind paints: labels through DrawText with their own format, check
// boxes beside their box, buttons inside their border, drop-down lists in
// their edit field.

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <vector>

#include "platform/ui/dc.h"
#include "platform/ui/qt/wnd_host.h"

namespace platform::ui {

namespace {

// The owner-drawn buttons draw their text inside a two-pixel frame.
constexpr int kButtonMargin = 2;
// What a single-line edit field keeps beside its text.
constexpr int kEditMargin = 2;

// TextShowMnemonic leaves the ampersand marks out of the width: "&Open" measures as "Open".
int TextWidth(const QWidget& widget, const QString& text) {
    return widget.fontMetrics().boundingRect(QRect(), Qt::TextShowMnemonic, text).width();
}

bool PaintsEllipsis(const WidgetHandle& handle) {
    return handle.kind == ControlKind::kStatic && (handle.style & SS_PATHELLIPSIS) != 0;
}

// DT_CALCRECT draws nothing and fits the rectangle to the text instead. The width passed in is
// where a wrapping format breaks its lines, so a narrow label shows up as extra height. The
// handle's font must be selected first, or the measure is of another font.
CSize LabelExtent(const WidgetHandle& handle, int width, UINT extraFormat) {
    CDC dc;
    dc.SelectObject(handle.font);
    CRect r(0, 0, width, 0);
    dc.DrawText(handle.text, &r, StaticTextFormat(handle.style) | extraFormat | DT_CALCRECT);
    return {r.Width(), r.Height()};
}

// The widget is passed along because ToolkitStyle sizes both metrics from it: with a box of 13 and
// a digit 7 wide, the text starts at 13 + 3 = 16.
int CheckBoxTextLeft(const QWidget& widget) {
    const QStyle* style = widget.style();
    return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &widget) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &widget);
}

int ComboFieldWidth(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.subControls = QStyle::SC_All;
    return combo.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
        .width();
}

}  // namespace

// Pairs the size the text needs with the size the control leaves for it. A need of zero means
// there is nothing to cut.
TextRoom MeasureTextRoom(const WidgetHandle& handle) {
    const QWidget* w = handle.widget;
    if (w == nullptr) {
        return {};
    }
    const QSize size = w->size();
    const int lineHeight = w->fontMetrics().height();
    const QString text = ToQString(WidgetText(handle));
    // A combo box is measured by its items, so an empty current text doesn't settle its case.
    if (text.isEmpty() && handle.kind != ControlKind::kComboBox) {
        return {QSize(0, 0), size};
    }
    switch (handle.kind) {
        case ControlKind::kStatic: {
            // Such a label shortens its text to fit, so it reports no need.
            if (PaintsEllipsis(handle)) {
                return {QSize(0, 0), size};
            }
            const CSize extent = LabelExtent(handle, size.width(), 0);
            return {QSize(extent.cx, extent.cy), size};
        }
        case ControlKind::kCheckBox:
            return {QSize(TextWidth(*w, text), lineHeight),
                    QSize(size.width() - CheckBoxTextLeft(*w), size.height())};
        case ControlKind::kPushButton:
            return {QSize(TextWidth(*w, text), lineHeight),
                    QSize(size.width() - 2 * kButtonMargin, size.height())};
        case ControlKind::kEdit: {
            const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
            return {QSize(TextWidth(*w, text), lineHeight),
                    QSize(size.width() - 2 * (frame + kEditMargin), size.height())};
        }
        case ControlKind::kComboBox: {
            // The unchecked cast relies on CreateControlWidget, which gives this kind to a
            // QComboBox. The widest item counts, not the chosen one, so that a later choice fits
            // too.
            const auto& combo = static_cast<const QComboBox&>(*w);
            int widest = 0;
            for (int i = 0; i < combo.count(); ++i) {
                widest = std::max(widest, TextWidth(*w, combo.itemText(i)));
            }
            return {QSize(widest, lineHeight), QSize(ComboFieldWidth(combo), size.height())};
        }
        case ControlKind::kGroupBox:
        case ControlKind::kListBox:
        case ControlKind::kDialog:
            break;
    }
    return {QSize(0, 0), size};
}

// The width the whole control would need to show its text unbroken. Where that question doesn't
// apply, the present width comes back, which WidenCutTexts takes as nothing to gain.
int OneLineWidth(const WidgetHandle& handle) {
    const QWidget* w = handle.widget;
    if (w == nullptr) {
        return 0;
    }
    const TextRoom room = MeasureTextRoom(handle);
    switch (handle.kind) {
        case ControlKind::kStatic:
            if (handle.text.empty() || PaintsEllipsis(handle)) {
                return w->width();
            }
            return LabelExtent(handle, 0, DT_SINGLELINE).cx;
        case ControlKind::kCheckBox:
        case ControlKind::kPushButton:
        case ControlKind::kEdit:
        case ControlKind::kComboBox:
            // What surrounds the text keeps its width and the text's need is added: a check box
            // 100 wide with 84 available and 120 needed gives 100 - 84 + 120 = 136.
            return w->width() - room.available.width() + room.needed.width();
        case ControlKind::kGroupBox:
        case ControlKind::kListBox:
        case ControlKind::kDialog:
            break;
    }
    return w->width();
}

}  // namespace platform::ui

namespace platform::ui {

// Handles the controls one after another, reading geometry afresh, so a control widened earlier
// can take the room a later one would have used.
void WidenCutTexts(QWidget* client) {
    std::vector<QWidget*> controls;
    for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A group box encloses other controls, so its rectangle would make the room inside it look
        // taken.
        if (const auto handle = HandleOf(child); handle && handle->kind != ControlKind::kGroupBox) {
            controls.push_back(child);
        }
    }
    // A text the template's width would cut keeps its one line by taking
    // the free room to the right of its control, where there is such room;
    // the platform would clip it.
    for (QWidget* control : controls) {
        const auto handle = HandleOf(control);
        const TextRoom room = MeasureTextRoom(*handle);
        if (room.Fits()) {
            continue;
        }
        const int wanted = OneLineWidth(*handle);
        const QRect place = control->geometry();
        // Skipped when width is no cure: the control is already wide enough for one line, one line
        // would still be narrower than the need, the font is taller than the control, or the
        // result would pass the client's right edge.
        if (wanted <= place.width() || room.needed.width() > wanted ||
            control->fontMetrics().height() > place.height() ||
            place.left() + wanted > client->width()) {
            continue;
        }
        // Only the added part is tested, so controls that already overlap don't block each other.
        // QRect::right is the last column inside: left 10 and width 50 give 59, so widening to 80
        // tests columns 60 to 89. Hidden controls block as well, since geometry alone is compared.
        const QRect strip(place.right() + 1, place.top(), wanted - place.width(), place.height());
        const bool free = std::none_of(controls.begin(), controls.end(), [&](QWidget* other) {
            return other != control && other->geometry().intersects(strip);
        });
        if (free) {
            control->resize(wanted, place.height());
        }
    }
}

}  // namespace platform::ui
