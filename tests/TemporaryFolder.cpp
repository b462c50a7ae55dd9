/*
 * Makes a uniquely named folder under the system temp folder on construction and deletes it
 * recursively on destruction.
 */
#include "TemporaryFolder.h"

TemporaryFolder::TemporaryFolder (const juce::String& prefix)
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile (prefix + "-" + juce::Uuid().toString()))
{
    folder.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    folder.deleteRecursively();
}
