/*
 * Tests fetching and installing a preset pack's package from a LocalHttpServer on 127.0.0.1. The
 * fixture clears proxy variables and writes a pack description into the shared factory folder.
 * Each test then builds a PresetManager whose download address prefix points at the server, starts
 * the pack directory's download and waits for it to end. Only after that does it run the manager's
 * upkeep, the step that hands installed files to the preset entries. The cases cover a good
 * package, failed transfers and retries, hostile archives, two instances at once, address schemes,
 * the prefix setting, and servers that hang.
 */
#include "LocalHttpServer.h"
#include "PresetTestHelpers.h"
#include "RefusedLocalAddress.h"

#include "engine/SettingsFile.h"
#include "presets/PackageInstaller.h"

#include <cstdlib>

namespace
{
// The pack description's PackageURL with its scheme removed. The download address is the prefix
// followed by this path without its leading slash, as checked after the manager is made.
const juce::String packagePath ("/store.velmor.audio/packs/dust.zip");

// A minimal plist preset whose only key is SlowDownFactor, so a load can be recognised by that one
// value.
juce::String presetFile (float factor)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>SlowDownFactor</key><real>"
           + juce::String (factor) + "</real></dict></plist>\n";
}

/** A ZIP archive of (entry name, bytes) pairs, in order. */
juce::MemoryBlock makeZip (const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries)
{
    // Each entry is compressed at level 9 and given a fixed time. The true flag makes each input
    // stream keep its own copy of the bytes, so the streams do not depend on the caller's blocks.
    juce::ZipFile::Builder builder;

    for (const auto& [name, bytes] : entries)
        builder.addEntry (new juce::MemoryInputStream (bytes, true), 9, name, juce::Time (2024, 4, 1, 12, 0));

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

// The UTF-8 bytes of the text, without a terminating zero.
juce::MemoryBlock bytesOf (const juce::String& text)
{
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// Two presets whose extensions differ only in case, plus a file that is not a preset. The tests
// expect just GRIT.tsprs and SAND.tsprs to be installed: names are upper-cased and the text file
// is dropped.
juce::MemoryBlock goodPackage()
{
    return makeZip ({ { "Grit.tsprs", bytesOf (presetFile (1.0f)) },
                      { "sand.TSPRS", bytesOf (presetFile (2.0f)) },
                      { "readme.txt", bytesOf ("not a preset") } });
}

/** A package whose first entry, a whole preset file, has its deflated data damaged halfway
    through (as a flipped run of bits in transit would): the archive still opens and lists it. */
juce::MemoryBlock packageWithADamagedEntry()
{
    // Fifty-seven parameters make the deflated data long enough that six bytes in its middle fall
    // well inside the compressed stream.
    juce::String preset ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>");

    for (int i = 0; i < 57; ++i)
        preset << "<key>Parameter" << i << "</key><real>" << juce::String (i * 0.37, 6) << "</real>";

    preset << "</dict></plist>\n";
    auto zip = makeZip ({ { "Grit.tsprs", bytesOf (preset) }, { "Sand.tsprs", bytesOf (presetFile (2.0f)) } });

    // The first local header: data follows its 30 bytes, the name and the extra field.
    auto* bytes = static_cast<uint8_t*> (zip.getData());
    // These are ZIP local file header offsets: 26 holds the name length, 28 the extra field length
    // and 18 the compressed size. The central directory is left untouched, so the archive still
    // opens and lists the entry.
    const auto nameLength = juce::ByteOrder::littleEndianShort (bytes + 26);
    const auto extraLength = juce::ByteOrder::littleEndianShort (bytes + 28);
    const auto compressedSize = (int) juce::ByteOrder::littleEndianInt (bytes + 18);
    auto* data = bytes + 30 + nameLength + extraLength;

    // With a compressed size of 400, for example, bytes 200 to 205 of the entry's data become
    // 0xff.
    for (int i = compressedSize / 2; i < compressedSize / 2 + 6; ++i)
        data[i] = 0xff;

    return zip;
}

// Wraps a body in a default Response, which answers with status 200.
LocalHttpServer::Response ok (juce::MemoryBlock body)
{
    LocalHttpServer::Response r;
    r.body = std::move (body);
    return r;
}
} // namespace

//==============================================================================
/** A pack "Dust" in the shared folder whose description names a package of two presets,
    and a local server to fetch it from. */
class PackDownload : public FreshHome
{
protected:
    // These are POSIX environment calls. Clearing every proxy variable and setting no_proxy to "*"
    // keeps any proxy from being used for the requests.
    void SetUp() override
    {
        // Only the local server is ever asked: no proxy may stand in between.
        for (const auto* name : { "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" })
            unsetenv (name);

        setenv ("no_proxy", "*", 1);

        // The IAPPresets entries "../Escape", "a/b" and "CON" are ones the manager must not list.
        // The first test expects only DEFAULT, GRIT and SAND.
        writeTextFile (sharedPack().getChildFile ("packInfo.plist"),
                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                       "<key>PackName</key><string>Dust</string>"
                       "<key>PackageURL</key><string>https://store.velmor.audio/packs/dust.zip</string>"
                       "<key>WebURL</key><string>https://velmor.audio/packs/dust</string>"
                       "<key>IAPPresets</key><array><string>Grit</string><string>Sand</string>"
                       "<string>../Escape</string><string>a/b</string><string>CON</string></array>"
                       "</dict></plist>");
    }

    // The root handed to the manager as its factory folder; the pack description lives in
    // sharedPack below it.
    juce::File sharedRoot() const { return home.getFolder().getChildFile ("shared"); }
    juce::File sharedPack() const { return sharedRoot().getChildFile ("VELMOR/VELMOR Tardivo/Presets/Dust"); }
    // Where installed files land: the packs folder, with the pack name upper-cased.
    juce::File packFolder() const { return packsFolder().getChildFile ("DUST"); }

    // Made with no embedded archive (null data, size 0). The factory source and the prefix are set
    // before initialise, so the directories are built with them in place.
    std::unique_ptr<PresetManager> makeManager (const juce::String& prefix)
    {
        auto manager = std::make_unique<PresetManager> ("tsprs", nullptr, 0, "Default");
        manager->setFactorySource (PresetManager::FactorySource::folder, sharedRoot());
        manager->setDownloadAddressPrefix (prefix);
        manager->initialise (delegate, processor.getKernel(), processor.copyState());
        return manager;
    }

    /** Waits until the pack's download is over, then runs the message thread's upkeep. */
    static void waitForDownload (PresetManager& manager, PresetDirectory& pack)
    {
        // EXPECT rather than ASSERT, so the upkeep still runs and later checks report even if the
        // wait timed out.
        EXPECT_TRUE (waitUntil ([&pack] { return ! pack.isDownloading(); }));
        manager.performUpkeep();
    }

    /** Everything below the home folder except the pack folder. */
    juce::StringArray filesOutsideThePack() const
    {
        // Paths are compared relative to the home folder. Anything whose path starts with the pack
        // folder's relative path counts as inside the pack.
        auto all = filesBelow (home.getFolder());
        juce::StringArray outside;

        for (const auto& path : all)
            if (! path.startsWith (packFolder().getRelativePathFrom (home.getFolder())))
                outside.add (path);

        return outside;
    }

    TimeStretchProcessor processor;
    RecordingDelegate delegate { *processor.getKernel().getParameterList() };
    LocalHttpServer server;
};

// With the gate closed, the download is certain to still be under way when its status is read,
// however fast the machine.
TEST_F (PackDownload, AGoodPackageInstallsAndListsItsPresetsThroughTheMessageThread)
{
    // The body stops halfway until the test has seen the download under way.
    auto held = ok (goodPackage());
    held.halfway = LocalHttpServer::makeGate();
    server.serve (packagePath, held);
    auto manager = makeManager (server.getAddress());
    auto* dust = manager->findDirectory ("DUST");
    ASSERT_NE (dust, nullptr);

    // Listed before the package is there; names that could leave the folder are not listed at all.
    EXPECT_EQ (namesOf (manager->getPresets()), (juce::StringArray { "DEFAULT", "GRIT", "SAND" }));
    EXPECT_TRUE (findPreset (*manager, "GRIT", "DUST")->getPath().isEmpty());
    EXPECT_EQ (dust->getDownloadAddress(), server.getAddress() + packagePath.substring (1));

    dust->startPackDownload();
    EXPECT_EQ (dust->getPackInfo().status.load(), PackInfo::downloading);
    // Opens the gate, so the rest of the body is sent and the transfer can finish.
    held.halfway->signal();

    ASSERT_TRUE (waitUntil ([dust] { return ! dust->isDownloading(); }));

    EXPECT_EQ (dust->getPackInfo().status.load(), PackInfo::installed);
    EXPECT_EQ (dust->getPackInfo().downloadProgress.load(), 1.0f);
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray { packagePath });
    EXPECT_EQ (filesBelow (packFolder()), (juce::StringArray { "GRIT.tsprs", "SAND.tsprs" }));

    // Nothing reaches the entries until the message thread takes over.
    EXPECT_TRUE (findPreset (*manager, "GRIT", "DUST")->getPath().isEmpty());
    // Cleared first so the check after upkeep shows that this upkeep call set it.
    manager->listChanged = false;
    manager->performUpkeep();
    EXPECT_TRUE (manager->listChanged);
    EXPECT_EQ (findPreset (*manager, "GRIT", "DUST")->getPath(), packFolder().getChildFile ("GRIT.tsprs").getFullPathName());

    // SAND's preset file sets SlowDownFactor to 2.0, so that value proves the installed file was
    // read.
    ASSERT_TRUE (manager->loadPreset (findPreset (*manager, "SAND", "DUST")));
    EXPECT_EQ ((double) delegate.applied.getChildWithProperty ("id", "SlowDownFactor").getProperty ("value"), 2.0);
    EXPECT_EQ (namesOf (manager->getPresets()), (juce::StringArray { "DEFAULT", "GRIT", "SAND" }));
}

// A pack preset's name becomes a file name as it is: a leading "~" (which a path would read as a
// home folder) names a file in the pack's folder like any other, and nothing lands anywhere else,
// not in the working folder either.
TEST_F (PackDownload, APresetWhoseNameStartsWithATildeInstallsIntoThePackFolderAndNowhereElse)
{
    // A description whose second preset name starts with "~", with a matching entry in the
    // package.
    writeTextFile (sharedPack().getChildFile ("packInfo.plist"),
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                   "<key>PackName</key><string>Dust</string>"
                   "<key>PackageURL</key><string>https://store.velmor.audio/packs/dust.zip</string>"
                   "<key>IAPPresets</key><array><string>Grit</string><string>~Wobble</string></array>"
                   "</dict></plist>");
    server.serve (packagePath, ok (makeZip ({ { "Grit.tsprs", bytesOf (presetFile (1.0f)) },
                                              { "~Wobble.tsprs", bytesOf (presetFile (3.0f)) } })));

    // The working folder is the test's own home, where anything that went astray would be found.
    const auto workingFolder = juce::File::getCurrentWorkingDirectory();
    // Any file written through a relative or tilde path would then fall under home, where
    // filesOutsideThePack would see it.
    ASSERT_TRUE (home.getFolder().setAsCurrentWorkingDirectory());

    auto manager = makeManager (server.getAddress());
    auto* dust = manager->findDirectory ("DUST");
    const auto outsideBefore = filesOutsideThePack();
    dust->startPackDownload();
    waitForDownload (*manager, *dust);
    // The working folder is restored before the checks, so the remaining checks and later tests
    // run from the folder they started in.
    workingFolder.setAsCurrentWorkingDirectory();

    EXPECT_EQ (dust->getPackInfo().status.load(), PackInfo::installed);
    EXPECT_EQ (filesBelow (packFolder()), (juce::StringArray { "GRIT.tsprs", "~WOBBLE.tsprs" }));
    EXPECT_EQ (filesOutsideThePack(), outsideBefore);

    auto* wobble = findPreset (*manager, "~WOBBLE", "DUST");
    ASSERT_NE (wobble, nullptr);
    // Compared as a literal string, so the "~" must stay in the file name and not be expanded into
    // another folder.
    EXPECT_EQ (wobble->getPath(), packFolder().getFullPathName() + "/~WOBBLE.tsprs");
    ASSERT_TRUE (manager->loadPreset (wobble));
    EXPECT_EQ ((double) delegate.applied.getChildWithProperty ("id", "SlowDownFactor").getProperty ("value"), 3.0);
}

// Both pack presets are already in the pack folder, so starting the download ends at once:
// installed, nothing in flight, and no request made.
TEST_F (PackDownload, APackWhoseMembersArePresentInstallsWithoutARequest)
{
    writeTextFile (packFolder().getChildFile ("GRIT.tsprs"), presetFile (1.0f));
    writeTextFile (packFolder().getChildFile ("SAND.tsprs"), presetFile (2.0f));

    auto manager = makeManager (server.getAddress());
    auto* dust = manager->findDirectory ("DUST");
    dust->startPackDownload();

    EXPECT_EQ (dust->getPackInfo().status.load(), PackInfo::installed);
    EXPECT_FALSE (dust->isDownloading());
    manager->performUpkeep();
    EXPECT_EQ (server.getRequestCount(), 0);
    EXPECT_EQ (findPreset (*manager, "SAND", "DUST")->getPath(), packFolder().getChildFile ("SAND.tsprs").getFullPathName());
}

TEST_F (PackDownload, AFailedDownloadInstallsNothingLeavesNoFileAndCanBeRetried)
{
    // Fixed seed 7, so the same 4000 random bytes, which are not a valid archive, are produced on
    // every run.
    juce::MemoryBlock corrupt;
    corrupt.setSize (4000);
    juce::Random random (7);
    random.fillBitsRandomly (corrupt.getData(), corrupt.getSize());

    auto truncated = goodPackage();
    truncated.setSize (truncated.getSize() / 2);

    // announced is sent as Content-Length when it is not negative. refused points the manager at a
    // local address that refuses connections.
    struct Case { const char* name; int status; juce::MemoryBlock body; juce::int64 announced; bool refused; };
    const Case cases[] = {
        { "404 with a body", 404, bytesOf ("<html>no such pack</html>"), -1, false },
        { "500", 500, goodPackage(), -1, false },
        { "corrupt archive", 200, corrupt, -1, false },
        { "truncated archive", 200, truncated, -1, false },
        { "damaged entry data", 200, packageWithADamagedEntry(), -1, false },
        { "empty body", 200, {}, -1, false },
        { "announced past the cap", 200, goodPackage(), PresetDirectory::maxPackageBytes + 1, false },
        { "refused connection", 200, {}, -1, true },
    };

    // Each case must leave the status idle and the pack folder empty, and must leave the directory
    // able to install a good package afterwards.
    for (const auto& c : cases)
    {
        LocalHttpServer::Response response;
        response.status = c.status;
        response.body = c.body;
        response.announcedLength = c.announced;
        server.serve (packagePath, response);

        // Held until the case ends: no other process can take its port and answer meanwhile.
        const RefusedLocalAddress refusing;
        ASSERT_TRUE (refusing.isBound());
        // The refused case sets a different prefix, which is why the retry below points the
        // manager back at the server.
        auto manager = makeManager (c.refused ? refusing.getAddress() : server.getAddress());
        auto* dust = manager->findDirectory ("DUST");
        dust->startPackDownload();
        waitForDownload (*manager, *dust);

        EXPECT_EQ (dust->getPackInfo().status.load(), PackInfo::idle) << c.name;
        EXPECT_FALSE (dust->isDownloading()) << c.name;
        EXPECT_TRUE (filesBelow (packFolder()).isEmpty()) << c.name << ": " << filesBelow (packFolder()).joinIntoString (", ");
        EXPECT_TRUE (findPreset (*manager, "GRIT", "DUST")->getPath().isEmpty()) << c.name;

        // Tried again with a good package, it installs.
        server.serve (packagePath, ok (goodPackage()));
        // Before the retry, the directory's delegate is set to this manager again and the prefix
        // is reset to the server.
        dust->setDelegate (manager.get());
        manager->setDownloadAddressPrefix (server.getAddress());
        dust->startPackDownload();
        waitForDownload (*manager, *dust);
        EXPECT_EQ (dust->getPackInfo().status.load(), PackInfo::installed) << c.name;
        EXPECT_EQ (filesBelow (packFolder()), (juce::StringArray { "GRIT.tsprs", "SAND.tsprs" })) << c.name;

        // Emptied and made again, so the next case starts with an existing, empty pack folder.
        packFolder().deleteRecursively();
        packFolder().createDirectory();
    }
}

TEST_F (PackDownload, MaliciousArchivesWriteNothingOutsideThePackFolder)
{
    // A file outside the pack folder and a symbolic link to it. Every case checks that the file
    // still reads "untouched".
    const auto victim = home.getFolder().getChildFile ("victim.txt");
    victim.replaceWithText ("untouched");
    const auto link = home.getFolder().getChildFile ("link-to-victim");
    ASSERT_TRUE (victim.createSymbolicLink (link, true));

    // An archive built from the link file under the name GRIT.tsprs.
    juce::ZipFile::Builder symlinkBuilder;
    symlinkBuilder.addFile (link, 0, "GRIT.tsprs");
    juce::MemoryOutputStream symlinkZip;
    symlinkBuilder.writeToStream (symlinkZip, nullptr);

    juce::MemoryBlock zeros;
    // One byte over the per-entry cap. Zeros compress to very little, so only the unpacked size
    // breaks the limit.
    zeros.setSize ((size_t) PackageInstaller::maxEntryBytes + 1, true);

    std::vector<std::pair<juce::String, juce::MemoryBlock>> crowd;

    // One entry over the cap on the number of entries.
    for (int i = 0; i < PackageInstaller::maxEntries + 1; ++i)
        crowd.push_back ({ "x" + juce::String (i) + ".txt", bytesOf ("x") });

    const auto good = bytesOf (presetFile (1.0f));

    struct Case { const char* name; juce::MemoryBlock archive; juce::StringArray expected; };
    // Each case lists the files expected in the pack folder afterwards. Only "good beside bad"
    // keeps anything: SAND.tsprs and packInfo.plist, with the parent-path entry dropped.
    const Case cases[] = {
        { "parent path", makeZip ({ { "../GRIT.tsprs", good }, { "../../victim.txt", good } }), {} },
        { "deep parent path", makeZip ({ { "../../../../../../../../tmp/GRIT.tsprs", good } }), {} },
        { "backslash parent path", makeZip ({ { "..\\GRIT.tsprs", good } }), {} },
        { "absolute path", makeZip ({ { victim.getFullPathName(), good }, { "/GRIT.tsprs", good } }), {} },
        { "nested folder", makeZip ({ { "Dust/", {} }, { "Dust/GRIT.tsprs", good }, { "sub/SAND.tsprs", good } }), {} },
        { "symbolic link", symlinkZip.getMemoryBlock(), {} },
        { "zip bomb", makeZip ({ { "GRIT.tsprs", zeros } }), {} },
        { "too many entries", makeZip (crowd), {} },
        { "unlisted names", makeZip ({ { "EVIL.tsprs", good }, { "run.sh", good }, { ".hidden", good } }), {} },
        { "no preset at all", makeZip ({ { "packInfo.plist", bytesOf ("<plist/>") }, { "packImage.png", good } }), {} },
        { "good beside bad", makeZip ({ { "../GRIT.tsprs", good }, { "SAND.tsprs", good }, { "packInfo.plist", bytesOf ("<plist/>") } }),
          { "SAND.tsprs", "packInfo.plist" } },
    };

    // One manager and one directory serve every case, so each case also shows that the directory
    // takes a new download after the previous one.
    auto manager = makeManager (server.getAddress());
    auto* dust = manager->findDirectory ("DUST");
    const auto outsideBefore = filesOutsideThePack();

    for (const auto& c : cases)
    {
        server.serve (packagePath, ok (c.archive));
        dust->startPackDownload();
        waitForDownload (*manager, *dust);

        EXPECT_EQ (filesOutsideThePack(), outsideBefore) << c.name;
        EXPECT_EQ (filesBelow (packFolder()), c.expected) << c.name;
        // An empty result must leave the pack idle, and a partial one must count as installed.
        EXPECT_EQ (dust->getPackInfo().status.load(), c.expected.isEmpty() ? PackInfo::idle : PackInfo::installed) << c.name;
        EXPECT_EQ (victim.loadFileAsString(), "untouched") << c.name;

        // The search is recursive, so a link in any subfolder would also fail the case.
        for (const auto& f : packFolder().findChildFiles (juce::File::findFilesAndDirectories, true))
            EXPECT_FALSE (f.isSymbolicLink()) << c.name;

        packFolder().deleteRecursively();
        packFolder().createDirectory();
    }
}

// The gate holds both bodies, so both transfers are still open while the temporary files are
// counted.
TEST_F (PackDownload, TwoInstancesFetchingTheSamePackNeverShareATemporaryFile)
{
    // Both bodies stop halfway until the test has counted the files the two transfers write to.
    auto held = ok (goodPackage());
    held.halfway = LocalHttpServer::makeGate();
    server.serve (packagePath, held);

    auto first = makeManager (server.getAddress());
    auto second = makeManager (server.getAddress());
    auto* firstDust = first->findDirectory ("DUST");
    auto* secondDust = second->findDirectory ("DUST");

    firstDust->startPackDownload();
    secondDust->startPackDownload();

    // The count right after the two starts relies on both temporaries already existing under the
    // ".download-*" pattern. Two files show the instances did not share one.
    const auto temporaries = packFolder().findChildFiles (juce::File::findFiles, false, ".download-*");
    EXPECT_EQ (temporaries.size(), 2);
    held.halfway->signal();

    waitForDownload (*first, *firstDust);
    waitForDownload (*second, *secondDust);

    // One request per instance. The SAND contents must match the preset exactly, which shows that
    // neither transfer's bytes were mixed into the other's file.
    EXPECT_EQ (server.getRequestCount(), 2);
    EXPECT_EQ (firstDust->getPackInfo().status.load(), PackInfo::installed);
    EXPECT_EQ (secondDust->getPackInfo().status.load(), PackInfo::installed);
    EXPECT_EQ (filesBelow (packFolder()), (juce::StringArray { "GRIT.tsprs", "SAND.tsprs" }));
    EXPECT_EQ (packFolder().getChildFile ("SAND.tsprs").loadFileAsString(), presetFile (2.0f));
}

TEST_F (PackDownload, DownloadAddressesAreHttpOrHttpsOnly)
{
    // The prefix is followed by the package address without its scheme: host and path.
    auto manager = makeManager ("https://mirror.velmor.audio/");
    auto* dust = manager->findDirectory ("DUST");
    auto& info = dust->getPackInfo();

    EXPECT_EQ (dust->getDownloadAddress(), "https://mirror.velmor.audio/store.velmor.audio/packs/dust.zip");

    // Without a prefix, the package address without its scheme is no web address at all.
    manager->setDownloadAddressPrefix ({});
    // With an empty prefix, what is left is "store…/packs/dust.zip", which has no scheme and
    // yields no address.
    EXPECT_TRUE (dust->getDownloadAddress().isEmpty());

    // A package address that is already http is used as it is, without the prefix.
    info.packageAddress = juce::URL ("http://store.velmor.audio/dust.zip");
    EXPECT_EQ (dust->getDownloadAddress(), "http://store.velmor.audio/dust.zip");

    for (const auto* address : { "file:///etc/passwd", "ftp://store.velmor.audio/dust.zip", "javascript:alert(1)" })
    {
        info.packageAddress = juce::URL (address);
        EXPECT_TRUE (dust->getDownloadAddress().isEmpty()) << address;

        // Reset before each start, so the check that follows shows that this start did not change
        // the status.
        info.status = PackInfo::idle;
        dust->startPackDownload();
        EXPECT_EQ (info.status.load(), PackInfo::idle) << address;
        EXPECT_FALSE (dust->isDownloading()) << address;
    }

    EXPECT_EQ (server.getRequestCount(), 0);
}

// The scheme is accepted in upper case. An address with no host, or with no scheme at all, is
// refused.
TEST (PackWebAddress, OpensOnlyHttpAndHttps)
{
    const std::pair<const char*, bool> cases[] = {
        { "https://velmor.audio/packs/dust", true }, { "http://velmor.audio", true }, { "HTTPS://velmor.audio", true },
        { "file:///etc/passwd", false }, { "javascript:alert(1)", false }, { "smb://host/share", false },
        { "ftp://velmor.audio", false }, { "", false }, { "velmor.audio", false }, { "https://", false },
    };

    for (const auto& [address, allowed] : cases)
        EXPECT_EQ (PresetDirectory::isWebAddressAllowed (juce::URL (address)), allowed) << address;
}

TEST_F (PackDownload, PackNamesFromAnArchiveNeverLeaveThePacksFolder)
{
    // An archive whose folder entry would name a pack "../../ESCAPE", with a package to fetch.
    const auto description = bytesOf ("<plist><dict><key>PackageURL</key><string>https://x.velmor.audio/e.zip</string>"
                                      "<key>IAPPresets</key><array><string>Run</string></array></dict></plist>");
    // An embedded archive whose folder entries name a pack with ".." steps, together with a
    // description that has a package to fetch.
    const auto archive = makeZip ({ { "Presets/", {} }, { "Presets/../../Escape/", {} },
                                    { "Presets/../../Escape/packInfo.plist", description } });

    // The archive is passed as the manager's embedded data instead of a factory folder.
    auto manager = std::make_unique<PresetManager> ("tsprs", archive.getData(), archive.getSize(), "Default");
    manager->setDownloadAddressPrefix (server.getAddress());
    manager->initialise (delegate, processor.getKernel(), processor.copyState());

    // The directory is listed under the raw name, but its pack folder is an empty File. Starting
    // its download therefore changes nothing and sends no request.
    auto* escape = manager->findDirectory ("../../ESCAPE");
    ASSERT_NE (escape, nullptr);
    EXPECT_EQ (escape->getPackFolder(), juce::File());
    escape->startPackDownload();
    EXPECT_EQ (escape->getPackInfo().status.load(), PackInfo::idle);

    // Nothing may appear where the ".." steps would lead, in the title folder, in documents or in
    // the packs folder.
    EXPECT_FALSE (titleFolder().getChildFile ("Escape").exists());
    EXPECT_FALSE (documents().getChildFile ("VELMOR/ESCAPE").exists());
    EXPECT_TRUE (filesBelow (packsFolder()).isEmpty());
    EXPECT_EQ (server.getRequestCount(), 0);
}

TEST_F (PackDownload, TheAddressPrefixIsASettingWithAnHttpsDefault)
{
    {
        // A processor made with no stored setting uses the https default.
        TimeStretchProcessor fresh;
        EXPECT_EQ (fresh.getPresetManager().getDownloadAddressPrefix(), SettingsFile::defaultPackAddressPrefix);
        EXPECT_TRUE (fresh.getPresetManager().getDownloadAddressPrefix().startsWith ("https://"));
    }

    // Each pair is a stored value and the prefix expected from it. http and https are kept, and
    // other schemes fall back to the default.
    const std::pair<juce::String, juce::String> cases[] = {
        { server.getAddress(), server.getAddress() },
        { "https://mirror.velmor.audio/", "https://mirror.velmor.audio/" },
        { "ftp://mirror.velmor.audio/", SettingsFile::defaultPackAddressPrefix },
        { "file:///tmp/", SettingsFile::defaultPackAddressPrefix },
    };

    for (const auto& [stored, expected] : cases)
    {
        {
            // Scoped so the settings are saved and the file is closed before the new processor
            // reads them.
            juce::PropertiesFile settings (SettingsFile::getOptions());
            settings.setValue (SettingsFile::packAddressPrefixKey(), stored);
            ASSERT_TRUE (settings.save());
        }

        TimeStretchProcessor configured;
        EXPECT_EQ (configured.getPresetManager().getDownloadAddressPrefix(), expected) << stored;
    }
}

//==============================================================================
namespace
{
// A response with a full body that the server never sends, because it stays silent or stops after
// the headers.
LocalHttpServer::Response hanging (LocalHttpServer::Behaviour behaviour)
{
    LocalHttpServer::Response r;
    r.behaviour = behaviour;
    r.body = goodPackage();
    return r;
}

/** Waits (bounded, as a guard only) until a condition holds. */
bool eventually (std::function<bool()> condition)
{
    // 12000 tries with 5 ms pauses bound the wait to about a minute. The condition is checked once
    // more after the last pause.
    for (int i = 0; i < 12000; ++i)
    {
        if (condition())
            return true;

        juce::Thread::sleep (5);
    }

    return condition();
}
} // namespace

TEST_F (PackDownload, StartingADownloadNeverWaitsForTheServerAndCancellingBreaksItOff)
{
    using B = LocalHttpServer::Behaviour;

    // Covers both ways of hanging: before any answer, and after the headers.
    for (const auto behaviour : { B::silent, B::headersOnly })
    {
        const auto name = behaviour == B::silent ? "accepts and never answers" : "sends headers only";
        server.serve (packagePath, hanging (behaviour));
        auto manager = makeManager (server.getAddress());
        auto* dust = manager->findDirectory ("DUST");

        // The call returns while the server still holds the request unanswered.
        dust->startPackDownload();
        EXPECT_TRUE (dust->isDownloading()) << name;
        ASSERT_TRUE (eventually ([&] { return server.getHeldConnectionCount() == 1; })) << name;
        EXPECT_TRUE (dust->isDownloading()) << name;
        EXPECT_EQ (dust->getPackInfo().status.load(), PackInfo::downloading) << name;

        // Cancelling sets the status back to idle at once. The server then sees its held
        // connection closed.
        dust->cancelDownload();
        EXPECT_FALSE (dust->isDownloading()) << name;
        EXPECT_EQ (dust->getPackInfo().status.load(), PackInfo::idle) << name;
        EXPECT_TRUE (filesBelow (packFolder()).isEmpty()) << name;
        EXPECT_TRUE (eventually ([&] { return server.getHeldConnectionCount() == 0; })) << name << ": the connection is closed";

        // And it may be tried again.
        server.serve (packagePath, ok (goodPackage()));
        dust->startPackDownload();
        waitForDownload (*manager, *dust);
        EXPECT_EQ (dust->getPackInfo().status.load(), PackInfo::installed) << name;

        // Clears the installed files so the next behaviour starts from an empty pack folder.
        packFolder().deleteRecursively();
    }
}

TEST_F (PackDownload, AServerThatStopsAnsweringTimesOut)
{
    using B = LocalHttpServer::Behaviour;

    for (const auto behaviour : { B::silent, B::headersOnly })
    {
        const auto name = behaviour == B::silent ? "accepts and never answers" : "sends headers only";
        server.serve (packagePath, hanging (behaviour));
        auto manager = makeManager (server.getAddress());
        auto* dust = manager->findDirectory ("DUST");
        // With a one-second timeout, the minute-long bound in eventually leaves ample margin.
        dust->setDownloadTimeoutMs (1000);

        dust->startPackDownload();
        ASSERT_TRUE (eventually ([&] { return ! dust->isDownloading(); })) << name << ": the download never gave up";
        // Runs the message-thread upkeep so the preset entry would show any install; it must stay
        // empty.
        manager->performUpkeep();

        EXPECT_EQ (dust->getPackInfo().status.load(), PackInfo::idle) << name;
        EXPECT_TRUE (filesBelow (packFolder()).isEmpty()) << name;
        EXPECT_TRUE (findPreset (*manager, "GRIT", "DUST")->getPath().isEmpty()) << name;
    }
}

TEST_F (PackDownload, ClosingTheInstanceBreaksOffAHangingDownload)
{
    server.serve (packagePath, hanging (LocalHttpServer::Behaviour::silent));
    auto manager = makeManager (server.getAddress());
    manager->findDirectory ("DUST")->startPackDownload();
    ASSERT_TRUE (eventually ([&] { return server.getHeldConnectionCount() == 1; }));

    // Destroying the manager must break off the held transfer, leaving no files behind and no
    // connection open.
    manager.reset();
    EXPECT_TRUE (filesBelow (packFolder()).isEmpty());
    EXPECT_TRUE (eventually ([&] { return server.getHeldConnectionCount() == 0; }));
}
