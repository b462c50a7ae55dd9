#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** A fresh folder in the temporary folder, under a name no other process can pick (it holds a
    UUID), removed with everything in it when this goes. Test processes run side by side: a test's
    files go in a folder of its own, never under a fixed or "next free" name that another process
    could take or remove at the same moment. */
class TemporaryFolder
{
public:
    /** `prefix` starts the folder's name, to tell whose folder it is. */
    explicit TemporaryFolder (const juce::String& prefix = "tardivo-test");
    ~TemporaryFolder();

    const juce::File& getFolder() const noexcept { return folder; }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TemporaryFolder)
};
