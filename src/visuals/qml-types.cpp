/*
 * Makes the plot, history, list-model and switch items creatable from QML, each in its own module
 * at version 1.0. It also registers two value types with the meta-type system so they can travel
 * as QVariant values and through queued signals.
 */
#include "qml-types.h"

#include "bar-scan-result-plot.h"
#include "freq-plot.h"
#include "hist-view.h"
#include "history.h"
#include "msg-holder.h"
#include "plot-list-model.h"
#include "uav-switch.h"
#include "uav-three-switch.h"

#include <QtQml>

void registerQmlTypes()
{
    qmlRegisterType<BarScanResultPlot>("barScanResultPlot", 1, 0, "BarScanResultPlot");
    qmlRegisterType<PlotListModel>("plotListModel", 1, 0, "PlotListModel");
    qmlRegisterType<UavSwitch>("uavSwitch", 1, 0, "UavSwitch");
    qmlRegisterType<UavThreeSwitch>("uavThreeSwitch", 1, 0, "UavThreeSwitch");
    qmlRegisterType<HistView>("histView", 1, 0, "HistView");
    qmlRegisterType<FreqPlot>("freqPlot", 1, 0, "FreqPlot");
    // Registering by name lets signals that carry these types cross threads through queued
    // connections.
    qRegisterMetaType<History>("History");
    qRegisterMetaType<MsgHolder>("MsgHolder");
}
