#include "platform/report/report.h"

#include "platform/report/layoutfile.h"
#include "platform/report/pager.h"

namespace kavri::report {

Report Report::load(const QString& layoutPath)
{
    Report r;
    r.layout = loadLayout(layoutPath);
    return r;
}

PageModel Report::pages() const
{
    return layOut(layout, data, printDate);
}

} // namespace kavri::report
