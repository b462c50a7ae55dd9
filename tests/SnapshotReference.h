#pragma once

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

//==============================================================================
/**
    Compares a drawing with its reference picture, kept in the repository under
    tests/reference/<name>.png.

    Two pictures match when they have the same size and no more than a few
    pixels (0.1 %, at least 4) differ by more than a small amount in any channel;
    antialiasing that moves by a hair passes, a missing or moved element fails.
    On a failure the drawing and a difference picture (differing pixels in red
    over a dimmed copy of the reference) are written into the build folder's
    snapshot-failures directory, and the message names both files.

    With the environment variable TARDIVO_UPDATE_REFERENCES set to 1 the drawing
    becomes the new reference instead (scripts/update-references.sh); a missing
    reference is a failure, never written silently.
*/
::testing::AssertionResult matchesReference (const juce::Image& image, const juce::String& name);

/** Whether two drawings of one size match by the rule of matchesReference (no more than 0.1 %,
    at least 4, of the pixels differ by more than the tolerance). */
bool drawingsMatch (const juce::Image& image, const juce::Image& expected);

/** The per-channel difference above which two pixels count as different. */
constexpr int referenceChannelTolerance = 24;
