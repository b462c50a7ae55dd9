/*
 * Checks camelCaseToLabel on a table of identifiers: a space goes before every capital except a
 * leading one, letters are upper-cased, digits stay with the word before them, and bytes beyond
 * ASCII pass through unchanged.
 */
#include "ui/framework/CamelCaseToLabel.h"

#include <gtest/gtest.h>

TEST (CamelCaseToLabel, SplitsBeforeEveryCapitalAndUpperCases)
{
    // "ABC" gives "A B C", so consecutive capitals each start a word; "Dry/Wet" shows that only
    // the capital triggers a split, so the slash keeps its place before the space.
    const std::pair<std::string, std::string> cases[] = {
        { "SlowDownOnOff", "SLOW DOWN ON OFF" },
        { "Step01Value", "STEP01 VALUE" },
        { "", "" },
        { "A", "A" },
        { "ABC", "A B C" },
        { "lowerStart", "LOWER START" },
        { "TriggerRampMode", "TRIGGER RAMP MODE" },
        { "Dry/Wet", "DRY/ WET" },
        { "caf\xc3\xa9", "CAF\xc3\xa9" }, // bytes beyond ASCII are kept as they are
    };

    for (const auto& [identifier, label] : cases)
        EXPECT_EQ (camelCaseToLabel (identifier), label) << identifier;
}
