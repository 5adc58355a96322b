/*
 * Gives the context its two view factories.
 */
#include "wiring/standard_views.h"

#include "chart_qcp/qcp_chart_view.h"
#include "grid_qt/qt_grid_view.h"
#include "services/app_context.h"

void useStandardViews(AppContext& context)
{
    // Copied now, so the target must be set before this call; a later change does not reach the
    // factory.
    PrintTarget* printTarget = context.printTarget;
    context.makeChart = [printTarget](QWidget* parent) -> ChartView* {
        return new QcpChartView(printTarget, parent);
    };
    context.makeGrid = [](const GridLayout& layout, QWidget* parent) -> GridView* {
        return new QtGridView(layout, parent);
    };
}
