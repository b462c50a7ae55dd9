#include "SampleViewTestSupport.h"

namespace
{
struct SampleViewFileDropTest : public ::testing::Test, public SampleViewFixture
{
    SampleViewFileDropTest()
    {
        folder.createDirectory();
        view().setFileHandler (&loader);
    }

    ~SampleViewFileDropTest() override { folder.deleteRecursively(); }

    /** A WAV file of generated samples in the temporary folder. */
    juce::File writeWav (int numChannels, int numSamples)
    {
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

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("sample-view-drops", {});
    SampleViewTestLoader loader { view() };
};
} // namespace

//==============================================================================
TEST_F (SampleViewFileDropTest, DroppingAWavHandsItsOneReaderToTheHandlerWhichShowsIt)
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
    ASSERT_NE (loader.lastReader, nullptr);
    EXPECT_EQ (loader.lastReader->lengthInSamples, 3000);

    container->refresh();
    EXPECT_EQ (row (0).getSampleCount(), 3000u);
    EXPECT_EQ (row (1).getSampleCount(), 3000u);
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
    const juce::File files[] = {
        writeText ("broken.wav", "this is not a RIFF file"), // a readable extension, unreadable content
        writeText ("notes.txt", "hello"),
        folder.getChildFile ("missing.wav"),
    };

    for (const auto& file : files)
    {
        view().fileDragEnter ({ file.getFullPathName() }, 5, 5);
        view().filesDropped ({ file.getFullPathName() }, 5, 5);
        EXPECT_FALSE (view().isFileDragHovering()) << file.getFileName();
    }

    EXPECT_EQ (loader.acceptCalls, 0);
    EXPECT_EQ (loader.loadCalls, 0);
    EXPECT_EQ (row (0).getSampleCount(), 0u);
}

TEST_F (SampleViewFileDropTest, AFileTheHandlerRefusesIsNotLoaded)
{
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
    EXPECT_GT (window->getRepaintCount(), 0);

    view().fileDragExit (files);
    EXPECT_FALSE (view().isFileDragHovering());
    EXPECT_EQ (loader.acceptCalls, 0);
}
