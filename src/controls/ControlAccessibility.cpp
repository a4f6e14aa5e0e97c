/*
 * Registers an accessibility factory that gives the skinned push buttons and caption-bar buttons a
 * Button interface. The factory matches on class name and passes callbacks for the name and for
 * the click. The name is read again at each query, so caption changes show up. install registers
 * the factory only once, through a function-local static.
 */
#include "controls/ControlAccessibility.h"

#include "controls/CaptionLabel.h"
#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"

#include <QAccessibleWidget>
#include <functional>

namespace {

class SkinnedButtonAccessible : public QAccessibleWidget
{
public:
    SkinnedButtonAccessible(QWidget* widget, std::function<QString()> name, std::function<void()> click)
        : QAccessibleWidget(widget, QAccessible::Button)
        , m_name(std::move(name))
        , m_click(std::move(click))
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget takes precedence over the caption.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return m_name();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        // A disabled button raises no Click, whoever asks.
        if (action == pressAction() && widget()->isEnabled())
            m_click();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    std::function<QString()> m_name;
    std::function<void()> m_click;
};

// Glyph strip 0 is named close, 1 maximise and 2 minimise; any other value is named restore.
QString glyphName(int strip)
{
    switch (strip) {
    case 0:
        return QStringLiteral("关闭");
    case 1:
        return QStringLiteral("最大化");
    case 2:
        return QStringLiteral("最小化");
    default:
        return QStringLiteral("还原");
    }
}

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("xpcmdbutton")) {
        auto* button = static_cast<xpcmdbutton*>(object);
        // The name is the caption with its "&" markers removed, and the press action emits the
        // button's Click signal.
        return new SkinnedButtonAccessible(
            button, [button] { return CaptionLabel::shownText(button->Caption()); },
            [button] { emit button->Click(); });
    }
    if (className == QLatin1String("xptopbuttons")) {
        auto* button = static_cast<xptopbuttons*>(object);
        return new SkinnedButtonAccessible(
            button, [button] { return glyphName(button->GlyphStrip()); }, [button] { emit button->Click(); });
    }
    // Other classes get null, which leaves them to Qt's other factories and default interfaces.
    return nullptr;
}

} // namespace

namespace ControlAccessibility {

void install()
{
    // The lambda runs only on the first call, so the factory is installed once.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ControlAccessibility
