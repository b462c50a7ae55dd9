/*
 * Rejects any identifier containing ':' by throwing std::invalid_argument, so no built entry holds
 * one.
 */
#include "engine/ParameterBase.h"

#include <stdexcept>

ParameterBase::ParameterBase (int indexToUse, std::string identifierToUse, int displayValueCountToUse)
    : index (indexToUse), identifier (std::move (identifierToUse)), displayValueCount (displayValueCountToUse)
{
    if (identifier.find (':') != std::string::npos)
        throw std::invalid_argument ("parameter identifiers never contain ':'");
}
