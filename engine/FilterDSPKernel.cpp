/*
 * Resizes both per-bus table lists; a negative count gives no buses, and every table starts with
 * null pointers.
 */
#include "engine/FilterDSPKernel.h"

void FilterDSPKernel::setBusCount (int numInputBuses, int numOutputBuses)
{
    inputTables.assign ((size_t) std::max (0, numInputBuses), ChannelTable {});
    outputTables.assign ((size_t) std::max (0, numOutputBuses), ChannelTable {});
}
