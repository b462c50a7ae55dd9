#pragma once

#include "presets/browser/StatusBar.h"
#include "ui/framework/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

struct PackInfo;
class PresetDirectory;
class PresetPackInfoViewDelegate;

//==============================================================================
/**
    The preset browser's panel that describes the directory whose presets are
    listed: its picture, name, number of presets and description, a button that
    opens the pack's web page, and the pack's download: a "DOWNLOAD" button
    while the pack can be fetched, then a status bar that follows the progress.

    The download itself runs on the directory's own thread; the view only reads
    its status and progress (atomics) on the message thread, from a timer that
    runs only while the shown pack is downloading. Message thread only.
*/
class PresetPackInfoView : public juce::Component,
                           private juce::Timer
{
public:
    PresetPackInfoView();
    ~PresetPackInfoView() override;

    //==============================================================================
    /** Shows a directory (null shows nothing). Drops null entries from its member list. */
    void showPack (PresetDirectory* directory);

    /** The shown directory, or null before the first showPack. */
    PresetDirectory* getShownDirectory() const noexcept { return directory; }
    /** The shown directory's description, or null before the first showPack. */
    PackInfo* getShownPackInfo() const noexcept { return packInfo; }

    /** Copies the shown pack's download progress into the status bar (repainting only when it
        changed) and shows the pack again once its download state changed. Called by the view's
        own timer while a download runs; the header may call it on its tick too. */
    void updateDownloadProgress();

    /** Starts the shown pack's download (what the "DOWNLOAD" button does). */
    void startDownload();

    /** Stops every download that this view started and that still runs (one per pack); waits for
        their threads, each of which gives up within its connect or idle timeout at most. */
    void cancelDownload();

    /** The packs whose downloads this view started and has not yet cancelled. */
    const std::vector<PresetDirectory*>& getStartedDownloads() const noexcept { return startedHere; }

    void setDelegate (PresetPackInfoViewDelegate* newDelegate) noexcept { delegate = newDelegate; }

    //==============================================================================
    StatusBar& getStatusBar() noexcept { return statusBar; }
    juce::ImageComponent& getImage() noexcept { return image; }
    juce::Label& getNameLabel() noexcept { return nameLabel; }
    juce::Label& getCountLabel() noexcept { return countLabel; }
    juce::Label& getDescriptionLabel() noexcept { return descriptionLabel; }
    juce::TextButton& getStatusButton() noexcept { return statusButton; }
    juce::ImageButton& getWebButton() noexcept { return webButton; }
    const juce::URL& getWebAddress() const noexcept { return webAddress; }

    /** The status button's label for a pack that can be fetched. */
    static juce::String getDownloadLabel();
    /** The status button's label for a pack that is downloading without a package address. */
    static juce::String getNoPackageLabel();

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    /** A click on the pack's picture asks the delegate for the About overlay. */
    void mouseUp (const juce::MouseEvent& event) override;

private:
    void timerCallback() override;
    void openWebAddress();
    /** Cancels the downloads started here that still run; true when one was running. */
    bool stopStartedDownloads();

    juce::ImageComponent image;
    juce::Label nameLabel, countLabel, descriptionLabel;
    juce::TextButton statusButton;
    juce::ImageButton webButton;
    StatusBar statusBar;
    PresetButtonLookAndFeel lookAndFeel;
    juce::URL webAddress;
    PackInfo* packInfo = nullptr;
    PresetDirectory* directory = nullptr;
    PresetPackInfoViewDelegate* delegate = nullptr;
    std::vector<PresetDirectory*> startedHere;
    int shownStatus = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPackInfoView)
};
