#pragma once

#include <cstdint>
#include <string>

//==============================================================================
/**
    One entry of the kernel's parameter table: its index, identifier and how
    many display values the kernel publishes for it.
*/
class ParameterBase
{
public:
    /** The identifier must not contain ':' (std::invalid_argument otherwise). */
    ParameterBase (int index, std::string identifier, int displayValueCount);
    virtual ~ParameterBase() = default;

    /** The entry's position in the parameter table. */
    int getIndex() const noexcept { return index; }
    /** The identifier, as the host and the preset files know it. */
    const std::string& getIdentifier() const noexcept { return identifier; }
    /** How many floats the kernel publishes for this entry (0 for host parameters). */
    int getDisplayValueCount() const noexcept { return displayValueCount; }

private:
    int32_t index;
    std::string identifier;
    int32_t displayValueCount;
};
