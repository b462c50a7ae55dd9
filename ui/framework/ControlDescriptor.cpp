/*
 * Builds a control description by moving each by-value argument into its field; colour and
 * readyMadeContainer keep their in-class defaults.
 */
#include "ui/framework/ControlDescriptor.h"

ControlDescriptor::ControlDescriptor (std::string labelText, int code, std::vector<int> extras,
                                      std::vector<std::string> labels, std::vector<bool> flags, std::vector<float> typeValues)
    : label (std::move (labelText))
    , typeCode (code)
    , extraParameters (std::move (extras))
    , optionLabels (std::move (labels))
    , optionFlags (std::move (flags))
    , values (std::move (typeValues))
{
}
