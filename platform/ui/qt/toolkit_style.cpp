// The toolkit's style with the platform's check box: a 13-pixel box (less
// where the control is smaller, as the position boxes are) and the label half
// a digit's width beyond it, so the card texts get the room the platform gives.

#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>

#include "platform/ui/qt/wnd_host.h"

namespace platform::ui {

namespace {

constexpr int kCheckBoxSize = 13;

class ToolkitStyle : public QProxyStyle {
  public:
    ToolkitStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
                if (widget != nullptr) {
                    return std::min({kCheckBoxSize, widget->width(), widget->height()});
                }
                return kCheckBoxSize;
            case PM_CheckBoxLabelSpacing:
                if (widget != nullptr) {
                    return std::max(1, widget->fontMetrics().horizontalAdvance(u'0') / 2);
                }
                return 3;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

}  // namespace

QStyle* CreateToolkitStyle() {
    return new ToolkitStyle();
}

}  // namespace platform::ui
