#pragma once

#include "engine/ParameterBase.h"

//==============================================================================
/**
    A display-only table entry: it has display values but no range, is never a
    host parameter and is never saved.
*/
class ParameterUI final : public ParameterBase
{
public:
    using ParameterBase::ParameterBase;
};
