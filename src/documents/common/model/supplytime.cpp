/*
 * Reads the local clock and drops the milliseconds, so five past nine gives "09:05:00".
 */
#include "documents/common/model/supplytime.h"

#include <QTime>

namespace kavri::documents {

QString timeOfSupplyNow()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace kavri::documents
