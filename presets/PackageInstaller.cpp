#include "presets/PackageInstaller.h"

#include "presets/PresetNames.h"

#include <algorithm>
#include <vector>

namespace
{
/** Copies at most `limit` bytes; false when the entry holds more or cannot be written. */
bool copyBounded (juce::InputStream& in, const juce::File& target, juce::int64 limit, juce::int64& written)
{
    juce::FileOutputStream out (target);

    if (out.failedToOpen())
        return false;

    char buffer[16384];
    written = 0;

    for (;;)
    {
        const auto read = in.read (buffer, (int) sizeof (buffer));

        if (read < 0)
            return false;

        if (read == 0)
            break;

        written += read;

        if (written > limit || ! out.write (buffer, (size_t) read))
            return false;
    }

    out.flush();
    return out.getStatus().wasOk();
}
} // namespace

juce::String PackageInstaller::targetNameFor (const juce::String& entryName, const juce::StringArray& presetNames,
                                              const juce::String& extension)
{
    // Top level only: no folders, no paths of any kind.
    if (! PresetNames::isSafeName (entryName) || entryName.containsChar (':'))
        return {};

    for (const auto* fixed : { "packInfo.plist", "packImage.png" })
        if (entryName == fixed)
            return fixed;

    const auto suffix = "." + extension;

    if (! entryName.endsWithIgnoreCase (suffix))
        return {};

    const auto stem = entryName.dropLastCharacters (suffix.length()).toUpperCase();

    if (presetNames.contains (stem) && PresetNames::isSafeName (stem + suffix))
        return stem + suffix;

    return {};
}

juce::Result PackageInstaller::install (const juce::File& package, const juce::File& packFolder,
                                        const juce::StringArray& presetNames, const juce::String& extension)
{
    if (packFolder == juce::File() || ! packFolder.isDirectory())
        return juce::Result::fail ("no pack folder");

    if (! package.existsAsFile())
        return juce::Result::fail ("no package");

    juce::ZipFile zip (package);
    const auto numEntries = zip.getNumEntries();

    if (numEntries == 0)
        return juce::Result::fail ("not an archive");

    if (numEntries > maxEntries)
        return juce::Result::fail ("too many entries");

    struct Taken { int index; juce::String target; juce::int64 size; };
    std::vector<Taken> taken;
    juce::int64 declaredTotal = 0;

    for (int i = 0; i < numEntries; ++i)
    {
        const auto* entry = zip.getEntry (i);

        if (entry == nullptr || entry->isSymbolicLink)
            continue;

        const auto target = targetNameFor (entry->filename, presetNames, extension);

        if (target.isEmpty())
            continue;

        if (entry->uncompressedSize < 0 || entry->uncompressedSize > maxEntryBytes)
            return juce::Result::fail ("entry too large: " + entry->filename);

        declaredTotal += entry->uncompressedSize;

        if (declaredTotal > maxTotalBytes)
            return juce::Result::fail ("package too large");

        // A name listed twice (in different cases) is taken once, the first time.
        if (std::none_of (taken.begin(), taken.end(), [&] (const Taken& t) { return t.target == target; }))
            taken.push_back ({ i, target, entry->uncompressedSize });
    }

    // A description and a picture alone are not the pack: without one of its presets the
    // package is the wrong one, and the pack must stay ready to be fetched again.
    const auto isPreset = [] (const Taken& t) { return t.target != "packInfo.plist" && t.target != "packImage.png"; };

    if (std::none_of (taken.begin(), taken.end(), isPreset))
        return juce::Result::fail ("no preset of the pack");

    const auto staging = packFolder.getChildFile (".staging-" + juce::Uuid().toString());

    if (! staging.createDirectory())
        return juce::Result::fail ("cannot make the staging folder");

    auto result = juce::Result::ok();
    juce::int64 total = 0;

    for (const auto& t : taken)
    {
        const std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (t.index));
        juce::int64 written = 0;

        // A damaged entry ends early without an error of its own: it must unpack to the size the
        // archive gives it, or a cut-off preset would be installed and taken for a complete one.
        if (in == nullptr || ! copyBounded (*in, PresetNames::childFile (staging, t.target), t.size, written)
            || written != t.size || (total += written) > maxTotalBytes)
        {
            result = juce::Result::fail ("cannot unpack " + t.target);
            break;
        }
    }

    if (result.wasOk())
    {
        for (const auto& t : taken)
        {
            const auto destination = PresetNames::childFile (packFolder, t.target);

            if (! PresetNames::isDirectChildOf (destination, packFolder) || destination.isDirectory()
                || ! PresetNames::childFile (staging, t.target).moveFileTo (destination))
            {
                result = juce::Result::fail ("cannot move " + t.target);
                break;
            }
        }
    }

    staging.deleteRecursively();
    return result;
}
