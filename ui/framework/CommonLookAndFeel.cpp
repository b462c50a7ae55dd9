/*
 * Makes the light interface typeface the default sans-serif face for all derived look-and-feels.
 */
#include "ui/framework/CommonLookAndFeel.h"

#include "ui/framework/InterfaceTypeface.h"

CommonLookAndFeel::CommonLookAndFeel()
{
    setDefaultSansSerifTypeface (InterfaceTypeface::getLight());
}

CommonLookAndFeel::~CommonLookAndFeel() = default;
