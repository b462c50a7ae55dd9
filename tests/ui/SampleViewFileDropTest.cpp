/*
 * Checks how the sample view takes dropped files and how its loader reads them. Interest is
 * decided from the extension; a drop opens a reader and asks the handler to accept it. The loader
 * then reads it on another thread, and the rows show it only after a refresh. HeldReader makes
 * samples whose reading blocks until the test releases it or the reading thread is told to stop.
 * Tests can therefore watch the view while a load is in flight, cancel it with a second drop, and
 * check that the reader is destroyed; lengths are checked before anything is read.
 */
#include "SampleViewTestSupport.h"
#include "TemporaryFolder.h"

#include "ui/framework/Palette.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
/** A file that is made up as it is read and whose reading waits until released (or until the
    loader's thread is told to stop), noting where and whether it was read and that it went. */
class HeldReader final : public juce::AudioFormatReader
{
public:
    // Atomics, since the loader's thread writes these flags while the test thread polls them.
    struct Record
    {
        std::atomic<bool> started { false };
        std::atomic<bool> released { false };
        std::atomic<bool> readOnTheMessageThread { false };
        std::atomic<bool> destroyed { false };
    };

    // No input stream: the length and channel count are whatever the test asks for, so any length
    // can be offered without a file.
    HeldReader (Record& r, int channels, juce::int64 length) : juce::AudioFormatReader (nullptr, "Held"), record (r)
    {
        sampleRate = 44100.0;
        bitsPerSample = 32;
        usesFloatingPointData = true;
        numChannels = (unsigned int) channels;
        lengthInSamples = length;
    }

    ~HeldReader() override { record.destroyed = true; }

    bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer, juce::int64 startSampleInFile,
                      int numSamples) override
    {
        record.started = true;

        // Set only when the read runs on the message thread; the tests expect it to stay false.
        if (juce::MessageManager::existsAndIsCurrentThread())
            record.readOnTheMessageThread = true;

        // Polls every millisecond; the thread-exit check lets a cancelled load return, which is
        // how a second drop stops a held first one.
        while (! record.released && ! juce::Thread::currentThreadShouldExit())
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

        // Each sample holds its own position, so that what the view shows can be checked.
        for (int c = 0; c < numDestChannels; ++c)
            if (destChannels[c] != nullptr)
                for (int i = 0; i < numSamples; ++i)
                    reinterpret_cast<float*> (destChannels[c])[startOffsetInDestBuffer + i] = (float) (startSampleInFile + i) * 1.0e-6f;

        // Success is reported after the fill, so sample 4321 of any channel holds 4321 × 10^−6 =
        // 0.004321.
        return true;
    }

private:
    Record& record;
};

/** Waits, turning the message loop, until a condition holds or a generous minute has passed. */
bool turnMessagesUntil (std::function<bool()> condition)
{
    // A minute bounds the wait, so a load that never finishes fails the test instead of hanging
    // it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes (1);

    while (! condition())
    {
        // With true, the call returns at once when nothing is pending; the short sleep then keeps
        // the loop from spinning.
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

        if (std::chrono::steady_clock::now() > giveUp)
            return false;
    }

    return true;
}

struct SampleViewFileDropTest : public ::testing::Test, public SampleViewFixture
{
    // Without a handler the view refuses every drop, so the fixture's loader is installed first.
    SampleViewFileDropTest() { view().setFileHandler (&loader); }

    /** A WAV file of generated samples in the test's folder. */
    juce::File writeWav (int numChannels, int numSamples)
    {
        // The name is always the same, so a second call in one test overwrites the first file.
        auto file = folder.getChildFile ("sample.wav");
        const auto samples = SampleViewTestLoader::makeTestSample (numChannels, numSamples, 44100.0);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, (unsigned int) numChannels, 24, {}, 0));
        writer->writeFromAudioSampleBuffer (samples, 0, numSamples);
        return file;
    }

    /** A file that holds the given text. */
    juce::File writeText (const juce::String& name, const juce::String& text)
    {
        auto file = folder.getChildFile (name);
        file.replaceWithText (text);
        return file;
    }

    // The test's own folder (tests run side by side), removed only once the loader has gone.
    TemporaryFolder drops { "tardivo-sample-view-drops" };
    // Declared after drops so that drops is built first; members are destroyed in reverse order,
    // so the loader goes before the folder is removed.
    const juce::File folder = drops.getFolder();
    SampleViewTestLoader loader { view() };
};
} // namespace

//==============================================================================
TEST_F (SampleViewFileDropTest, DroppingAWavHandsItsOneReaderToTheLoaderWhichShowsItOnceRead)
{
    const auto file = writeWav (2, 3000);
    const juce::StringArray files { file.getFullPathName() };

    ASSERT_TRUE (view().isInterestedInFileDrag (files));
    view().fileDragEnter (files, 10, 10);
    EXPECT_TRUE (view().isFileDragHovering());
    EXPECT_EQ (loader.acceptCalls, 0) << "hovering opens nothing";

    view().filesDropped (files, 10, 10);
    EXPECT_FALSE (view().isFileDragHovering());
    EXPECT_EQ (loader.acceptCalls, 1);
    ASSERT_EQ (loader.loadCalls, 1);
    EXPECT_EQ (loader.lastLength, 3000);
    // filesDropped returns before any sample is read; the rows fill only after waitUntilLoaded and
    // a refresh.
    EXPECT_EQ (row (0).getSampleCount(), 0u) << "the drop reads nothing on the message thread";

    ASSERT_TRUE (loader.waitUntilLoaded());
    container->refresh();
    EXPECT_EQ (row (0).getSampleCount(), 3000u);
    EXPECT_EQ (row (1).getSampleCount(), 3000u);
    // The tolerance covers the rounding of the generated sample to 24 bits.
    EXPECT_NEAR (row (0).getSamples()[1234], SampleViewTestLoader::makeTestSample (2, 3000, 44100.0).getSample (0, 1234), 1.0e-5f);
    EXPECT_TRUE (row (1).isVisible());
}

TEST_F (SampleViewFileDropTest, InterestIsDecidedFromTheExtensionAlone)
{
    struct Case
    {
        const char* name;
        bool interested;
    };

    // None of these files exists: hovering never opens one.
    const Case cases[] = {
        { "loop.wav", true }, { "LOOP.WAV", true }, { "take.aiff", true }, { "take.aif", true },
        { "notes.txt", false }, { "noextension", false }, { "song.mp3x", false },
    };

    for (const auto& c : cases)
    {
        const juce::StringArray files { folder.getChildFile (c.name).getFullPathName() };
        EXPECT_EQ (view().isInterestedInFileDrag (files), c.interested) << c.name;
    }

    EXPECT_EQ (loader.acceptCalls, 0);
    EXPECT_FALSE (view().isInterestedInFileDrag ({})) << "no file";

    view().setFileHandler (nullptr);
    EXPECT_FALSE (view().isInterestedInFileDrag ({ folder.getChildFile ("loop.wav").getFullPathName() }))
        << "without a handler every file is refused";
}

TEST_F (SampleViewFileDropTest, AFileNoFormatReadsIsRefusedWithoutCallingTheHandler)
{
    // A file with a WAV extension but text inside, a file whose extension no format reads, and a
    // file that does not exist: each is refused before the handler is asked.
    const juce::File files[] = {
        writeText ("broken.wav", "this is not a RIFF file"), // a readable extension, unreadable content
        writeText ("notes.txt", "hello"),
        folder.getChildFile ("missing.wav"),
    };

    for (const auto& file : files)
    {
        view().fileDragEnter ({ file.getFullPathName() }, 5, 5);
        view().filesDropped ({ file.getFullPathName() }, 5, 5);
        // Each drop ends the hover even when the file is refused.
        EXPECT_FALSE (view().isFileDragHovering()) << file.getFileName();
    }

    EXPECT_EQ (loader.acceptCalls, 0);
    EXPECT_EQ (loader.loadCalls, 0);
    EXPECT_EQ (row (0).getSampleCount(), 0u);
}

TEST_F (SampleViewFileDropTest, AFileTheHandlerRefusesIsNotLoaded)
{
    // The handler is asked once and says no, so nothing reaches the loader.
    loader.refuse = true;
    const auto file = writeWav (1, 500);
    view().filesDropped ({ file.getFullPathName() }, 5, 5);

    EXPECT_EQ (loader.acceptCalls, 1);
    EXPECT_EQ (loader.loadCalls, 0);
}

TEST_F (SampleViewFileDropTest, LeavingTheViewEndsTheHover)
{
    const juce::StringArray files { writeWav (1, 100).getFullPathName() };
    window->resetRepaintCount();

    view().fileDragEnter (files, 1, 1);
    EXPECT_TRUE (view().isFileDragHovering());
    // Entering repaints so that the hover can show.
    EXPECT_GT (window->getRepaintCount(), 0);

    view().fileDragExit (files);
    EXPECT_FALSE (view().isFileDragHovering());
    EXPECT_EQ (loader.acceptCalls, 0);
}

TEST_F (SampleViewFileDropTest, TheLoaderReadsOffTheMessageThreadWhichKeepsTurningMeanwhile)
{
    HeldReader::Record record;
    // Two channels of 5000 samples; the reader blocks until record.released is set.
    loader.loadReader (std::make_unique<HeldReader> (record, 2, 5000));
    // Waits until the loader's thread is inside readSamples, so the load is certainly in flight.
    ASSERT_TRUE (turnMessagesUntil ([&] { return record.started.load(); }));

    // While the file is read, the message thread refreshes and paints as ever; the view still
    // shows what it showed.
    for (int i = 0; i < 5; ++i)
    {
        container->refresh();
        paintComponent (*container);
    }

    EXPECT_EQ (row (0).getSampleCount(), 0u);
    // Still busy, since the reader has not been released.
    EXPECT_TRUE (loader.loader.isBusy());

    record.released = true;
    ASSERT_TRUE (loader.waitUntilLoaded());
    container->refresh();

    EXPECT_FALSE (record.readOnTheMessageThread);
    EXPECT_TRUE (record.destroyed) << "the reader goes once read";
    ASSERT_EQ (row (1).getSampleCount(), 5000u);
    // 4321 × 10^−6 is what HeldReader writes there, which shows these are the reader's own
    // samples.
    EXPECT_FLOAT_EQ (row (1).getSamples()[4321], 4321.0e-6f);
    EXPECT_TRUE (row (1).isVisible());
}

TEST_F (SampleViewFileDropTest, ASecondDropStopsTheFirstWhichNeverShows)
{
    HeldReader::Record first;
    // A million held mono samples, so the first load is still reading when the second drop comes.
    loader.loadReader (std::make_unique<HeldReader> (first, 1, 1000000));
    ASSERT_TRUE (turnMessagesUntil ([&] { return first.started.load(); }));

    view().filesDropped ({ writeWav (2, 3000).getFullPathName() }, 5, 5);
    // Checked straight after the drop: the stopped thread left the wait loop through
    // currentThreadShouldExit, and the reader was destroyed before filesDropped returned.
    EXPECT_TRUE (first.destroyed) << "the first load stopped before the second began";
    EXPECT_EQ (loader.loader.getCancelledLoads(), 1);

    ASSERT_TRUE (loader.waitUntilLoaded());
    container->refresh();
    EXPECT_EQ (row (0).getSampleCount(), 3000u);
    EXPECT_EQ (row (1).getSampleCount(), 3000u);
    EXPECT_TRUE (row (1).isVisible()) << "the second file's two channels, not the first's one";
}

TEST_F (SampleViewFileDropTest, AFileTooLongForTheViewIsRefusedWithAMessageBeforeAnythingIsRead)
{
    struct Case
    {
        juce::int64 length;
        bool accepted;
    };

    // Past 2^31 samples a 32-bit count would wrap; the longest the view takes is just below.
    for (const auto c : { Case { SampleLoader::maximumLength + 1, false }, Case { (juce::int64) 1 << 33, false },
                          Case { SampleLoader::maximumLength, true } })
    {
        view().setMessage ({});
        HeldReader::Record record;
        HeldReader reader (record, 2, c.length);

        // Deciding looks only at the length, and a refusal also sets the view's message;
        // maximumLength is accepted, while maximumLength + 1 and 2^33 are refused.
        EXPECT_EQ (loader.loader.acceptsReader (reader), c.accepted) << c.length;
        EXPECT_EQ (view().getMessage(), c.accepted ? juce::String() : juce::String (SampleLoader::tooLongMessage)) << c.length;
        EXPECT_FALSE (record.started) << "nothing is read to decide";
    }

    // The message shows over the view until a file loads.
    HeldReader::Record record;
    // A reader that is too long is refused at once: no load starts and the reader is destroyed.
    loader.loadReader (std::make_unique<HeldReader> (record, 1, SampleLoader::maximumLength + 1));
    EXPECT_FALSE (loader.loader.isBusy());
    EXPECT_TRUE (record.destroyed);
    EXPECT_EQ (view().getMessage(), SampleLoader::tooLongMessage);

    {
        // Over the editor's background, as it shows.
        juce::Image shown (juce::Image::ARGB, container->getWidth(), container->getHeight(), true);
        juce::Graphics g (shown);
        // The palette background goes down first, because the view alone would leave transparent
        // pixels behind the message.
        g.fillAll (juce::Colour (Palette::background));
        container->paintEntireComponent (g, false);
        saveSnapshot (shown, "sample_view_too_long_message");
    }

    // Counts pixels whose red and green both exceed 150, the light ones that the message text
    // adds.
    auto lightPixels = [this]
    { return countPixels (paintComponent (*container), [] (juce::Colour c) { return c.getRed() > 150 && c.getGreen() > 150; }); };
    const auto withMessage = lightPixels();
    view().setMessage ({});
    EXPECT_GT (withMessage, lightPixels() + 20) << "the message is drawn over the view";
    view().setMessage (SampleLoader::tooLongMessage);

    // A file that loads clears the message.
    view().filesDropped ({ writeWav (1, 800).getFullPathName() }, 5, 5);
    ASSERT_TRUE (loader.waitUntilLoaded());
    EXPECT_EQ (view().getMessage(), juce::String());
    EXPECT_EQ (row (0).getSampleCount(), 800u);
}
