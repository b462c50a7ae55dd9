#include "engine/TimeStretchProcessor.h"

/** The plug-in framework's factory function; the caller owns the result. */
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TimeStretchProcessor();
}
