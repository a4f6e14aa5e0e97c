/*
 * Puts a message handler in front of Qt's previous one that drops lines starting with "This plugin
 * does not support" and passes every other message on.
 */
#include "support/QuietPlatform.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler g_previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_previous(type, context, message);
}

} // namespace

void quietOffscreenPlatform()
{
    g_previous = qInstallMessageHandler(filter);
}
