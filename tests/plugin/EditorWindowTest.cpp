// The editor as a host shows it: the built VST3 loaded through JUCE's VST3 hosting,
// its editor in a real window on the X display, real pointer clicks sent through
// the X server, parameters read back through the host, and screenshots of the
// window's pixels as the X server holds them, compared with their references.
//
// Run under xvfb-run by the test script; it fails when there is no display rather
// than passing without having looked at anything.

#include "WindowTestSupport.h"
#include "tools/RenderHost.h"

#include <iostream>

namespace
{
class EditorWindowTest final : public WindowTestApplication
{
public:
    EditorWindowTest() : WindowTestApplication ("EditorWindow", juce::File (TARDIVO_WINDOW_SNAPSHOT_DIR)) {}

    void start() override
    {
        const auto error = host.load (juce::File (TARDIVO_VST3_BUNDLE_PATH), 44100.0, 512, 2);

        if (error.isNotEmpty())
            return finish ("the bundle did not load: " + error);

        openEditor();
        expect (editor != nullptr, "the plug-in has an editor");

        if (editor == nullptr)
            return finish();

        expect (editor->getWidth() == 1000 && editor->getHeight() == 330,
                "the editor opens at 1000 x 330, not " + juce::String (editor->getWidth()) + " x "
                    + juce::String (editor->getHeight()));

        runSteps ({
            { {}, [this] { return screenshotMatches (*window, "editor_window_down_stop"); },
              "the first page matches its reference" },
            { [] { clickAt ({ 750, 43 }); }, // the page selector's second button
              [this] { return screenshotMatches (*window, "editor_window_sequencer"); },
              "the second page shows and matches its reference" },
            { [] { clickAt ({ 966, 118 }); }, // the sequencer's on/off switch, at the top of its mix section
              [this] { return parameterValue ("SequencerOnOff") < 0.5f; },
              "a click on the sequencer's switch turns it off in the host" },
            { [this] { editor->setSize (1200, 396); },
              [this] { return editor->getWidth() == 1200 && editor->getHeight() == 396; }, "the editor takes a new size" },
            { [this]
              {
                  closeEditor();
                  openEditor();
              },
              [this] { return editor != nullptr && editor->getWidth() == 1200 && editor->getHeight() == 396; },
              "a reopened editor keeps its size" },
            { [this] { saveScreenshot (*window, "editor_window_reopened"); }, {}, {} },
        });
    }

    void shutdown() override { closeEditor(); }

private:
    void openEditor()
    {
        editor.reset (host.getInstance()->createEditorIfNeeded());

        if (editor != nullptr)
            window = std::make_unique<DesktopEditorWindow> (*editor);
    }

    void closeEditor()
    {
        window.reset();

        if (editor != nullptr)
            host.getInstance()->editorBeingDeleted (editor.get());

        editor.reset();
    }

    float parameterValue (const juce::String& identifier) const
    {
        auto* parameter = host.findParameter (identifier);
        return parameter != nullptr ? parameter->getValue() : -1.0f;
    }

    RenderHost host;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<DesktopEditorWindow> window;
};
} // namespace

TARDIVO_WINDOW_TEST_MAIN (EditorWindowTest)
