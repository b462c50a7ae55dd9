#pragma once

#include <cstdint>
#include <vector>

//==============================================================================
/** One condition of an enable rule: a parameter and the values it accepts. */
struct RuleCondition
{
    int32_t parameterIndex = 0;
    /** Accepted values; empty accepts any value above 0 (any-mode) or other than 0 (all-mode). */
    std::vector<int> acceptedValues;
    /** The parameter's value as the editor last saw it. */
    int32_t currentValue = 0;
};

//==============================================================================
/** Greys out its target controls while its conditions do not hold. */
struct EnableRule
{
    EnableRule (std::vector<RuleCondition> ruleConditions, std::vector<int> ruleTargets)
        : conditions (std::move (ruleConditions)), targets (std::move (ruleTargets))
    {
    }

    std::vector<RuleCondition> conditions;
    std::vector<int> targets; ///< parameter indices whose controls the rule greys out
    bool anyMode = false;     ///< false: every condition must hold; true: one suffices
    bool dirty = false;       ///< set when a condition's value changed since the rule was applied
};

//==============================================================================
/** Shows one group of controls at a time, chosen by a parameter's value. */
struct VisibilitySwitch
{
    int32_t parameterIndex = 0;
    std::vector<std::vector<int>> groups; ///< each a list of parameter indices shown together
    bool dirty = false;
    int32_t value = 0;                    ///< the position of the group to show
};
