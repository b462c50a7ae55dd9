#pragma once

#include "engine/DSPKernel.h"
#include "engine/PresetManagerDelegate.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <string>

class PresetManager;
class SettingsFile;

//==============================================================================
/**
    The common base of the kit's processors: the object the host's plug-in
    framework creates, drives and deletes.

    It owns the audio kernel, the host parameter state (with its undo manager),
    the preset manager and the settings file, builds one host parameter per
    automatable kernel parameter, forwards every parameter change to the kernel,
    copies the host transport into the kernel and hands every audio block to the
    kernel, cut at note events.

    The audio thread never touches the preset library: the processor's 16 ms
    timer (message thread) does the preset manager's upkeep.

    A host may call from a thread that is not the message thread (a Linux host
    makes, restores, saves and deletes instances on its own thread while the
    plug-in's message thread runs). The calls that touch what the message
    thread also touches (state save and restore, prepareToPlay) hold the
    message thread while they run (HostCallLock); a concrete processor holds it
    while it is made and while it goes (TimeStretchProcessor). The others
    (program calls, parameter texts and conversions, bus layouts) read only
    what never changes after construction.
*/
class PluginProcessor : public juce::AudioProcessor,
                        public PresetManagerDelegate,
                        public juce::AudioProcessorValueTreeState::Listener,
                        private juce::Timer
{
public:
    /** What the editor remembers between openings; the processor never reads it. */
    struct EditorMemory
    {
        int32_t page = 0;
        bool sizeStored = false;
        float width = -1.0f;
        float height = -1.0f;
    };

    /** Takes ownership of the kernel and the preset manager. Message thread. */
    PluginProcessor (std::unique_ptr<DSPKernel> kernel, std::string pluginCode,
                     std::unique_ptr<PresetManager> presetManager, const BusesProperties& buses);
    ~PluginProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool supportsMPE() const override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** Whether incoming MIDI is shown to the activity listener. */
    virtual bool passesMidiThrough() const;
    /** The dice command: draws new values for every parameter not excluded, as one step of the
        undo history. Message thread. */
    virtual void randomizeParameters();
    /** The MIDI events of one sub-block, before its audio. Audio thread. */
    virtual void handleMidiInput (juce::MidiBufferIterator begin, juce::MidiBufferIterator end);
    /** Processes `length` samples from `start` of the host block (length at most 4096). Audio thread. */
    virtual void processSubBlock (juce::AudioBuffer<float>& buffer, int length, int start) = 0;
    /** Fills the block's MIDI output. Audio thread. */
    virtual void emitMidiOutput (juce::MidiBuffer& output);

    //==============================================================================
    /** A parameter's current value by table index, from the parameter state (the value its tree
        receives on the state's next update); 0 for display-only entries. Message thread. */
    float getParameterValue (int index) const;
    /** Whether the table entry at `index` has the identifier `id`. */
    bool parameterHasId (const juce::String& id, int index) const;

    //==============================================================================
    void applyPresetState (const juce::ValueTree& state) override;
    void storeFavourites (const juce::String& favourites) override;
    void restoreFavourites() override;
    juce::String readFavourites() override;
    ParameterList* getParameterList() override;
    juce::ValueTree copyState() override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    /** Builds the host parameters of a parameter table, in its host order. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (const ParameterList& list);
    /** The host parameter of one table entry: integer, boolean or float by its range kind. */
    static std::unique_ptr<juce::RangedAudioParameter> createHostParameter (const Parameter& parameter);

    //==============================================================================
    /** Starts a new step of the undo history: the user's next gesture in the editor. Message thread. */
    void beginUserEdit();
    /** Records in the undo history's current step a change the user made in the editor to a host
        parameter of this processor (values in its own units, the change already made). A change of
        a momentary parameter (the parameter list's), or one that ends where it began, is not
        recorded. What the host sets never comes here: the history holds the user's edits only.
        Message thread; allocates. */
    void recordUserEdit (juce::RangedAudioParameter& parameter, float valueBefore, float valueAfter);
    /** Whether recordUserEdit would record this change. */
    bool entersUserHistory (const juce::RangedAudioParameter& parameter, float valueBefore, float valueAfter) const;

    DSPKernel& getKernel() noexcept { return *kernel; }
    /** The host parameters. The state has no undo manager of its own: the undo history is
        the user's edits only (recordUserEdit). */
    juce::AudioProcessorValueTreeState& getParameterState() noexcept { return parameters; }
    /** The undo history of the user's edits in the editor. Message thread. */
    juce::UndoManager& getUndoManager() noexcept { return undoManager; }
    PresetManager& getPresetManager() noexcept { return *presetManager; }
    const std::string& getPluginCode() const noexcept { return pluginCode; }
    EditorMemory& getEditorMemory() noexcept { return editorMemory; }

    /** The latest released version and the help page's address, shown by the editor's header when
        known. Nothing fills them in this product: both stay empty. Message thread. */
    const juce::String& getLatestVersion() const noexcept { return latestVersion; }
    const juce::String& getHelpAddress() const noexcept { return helpAddress; }
    void setLatestVersion (const juce::String& version) { latestVersion = version; }
    void setHelpAddress (const juce::String& address) { helpAddress = address; }

    /** The XML of a state blob: "VC2!", a 32-bit little-endian text length, the UTF-8 text.
        Null for short, foreign or empty data and for text that does not parse. */
    static std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes);

    /** Queues a host parameter change for the next timer tick (message thread). */
    void queueParameterUpdate (const std::string& identifier, float value);

protected:
    /** Sets a host parameter to a value in its own units, with host notification. */
    static void setParameterNotifyingHost (juce::RangedAudioParameter& parameter, float value);

    /** Time of construction, in tenths of a millisecond. */
    double getCreationStamp() const noexcept { return creationStamp; }

private:
    void timerCallback() override;
    void readHostTransport();
    void processSegment (juce::AudioBuffer<float>& buffer, juce::MidiBufferIterator eventsBegin,
                         juce::MidiBufferIterator eventsEnd, int start, int end);

    std::unique_ptr<DSPKernel> kernel;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState parameters;
    std::unique_ptr<PresetManager> presetManager;
    std::unique_ptr<SettingsFile> settings;
    std::string pluginCode;
    EditorMemory editorMemory;
    juce::String latestVersion, helpAddress;
    std::map<std::string, float> pendingUpdates;
    double creationStamp = 0.0;
    juce::StringArray parameterIdentifiers;
    std::vector<const juce::RangedAudioParameter*> momentaryParameters;
    std::vector<int> parameterIndices;
    juce::MidiBuffer outgoingMidi;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
