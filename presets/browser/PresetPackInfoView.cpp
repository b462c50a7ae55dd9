/*
 * Shows one preset directory's picture, name, preset count and description, and drives its pack
 * download from the status button. showPack lays the view out for the directory's current state,
 * and startDownload, cancelDownload and the poll all end in it. While the shown pack downloads, a
 * timer reads its atomic status and progress, moves the status bar, and rebuilds the view once the
 * status differs from the one last shown. Each pack started here is remembered, so cancelDownload
 * and the destructor stop all of them, not only the shown one.
 */
#include "presets/browser/PresetPackInfoView.h"

#include "presets/PresetDirectory.h"
#include "presets/browser/PresetPackInfoViewDelegate.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/IconPath.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/Palette.h"

#include <algorithm>
#include <utility>

namespace
{
/** The web button's picture: the web icon on a dark rounded square, 40 × 40 pixels. */
juce::Image makeWebIcon()
{
    // Cleared to transparent, so the corners outside the rounded square stay see-through.
    juce::Image icon (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (icon);
    g.setColour (juce::Colour (Palette::background).withAlpha ((juce::uint8) 0xe6));
    g.fillRoundedRectangle (0.0f, 0.0f, 40.0f, 40.0f, 8.0f);
    g.setColour (juce::Colour (Palette::defaultAccent));
    g.strokePath (WebUrlPath().getPath (0.0f, 0.0f, 40.0f, 40.0f),
                  juce::PathStrokeType (2.857143f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    return icon;
}

/** How often the view looks at a running download, in milliseconds. */
constexpr int downloadPollMs = 50;
} // namespace

PresetPackInfoView::PresetPackInfoView()
{
    for (auto* child : std::initializer_list<juce::Component*> { &image, &nameLabel, &countLabel, &descriptionLabel,
                                                                 &statusButton, &webButton, &statusBar })
        addAndMakeVisible (*child);

    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setMinimumHorizontalScale (0.1f);
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (Palette::white));
    countLabel.setJustificationType (juce::Justification::centred);
    countLabel.setColour (juce::Label::textColourId, juce::Colour (Palette::defaultAccent));
    descriptionLabel.setJustificationType (juce::Justification::horizontallyJustified);
    descriptionLabel.setColour (juce::Label::textColourId, juce::Colour (Palette::white));

    statusButton.setButtonText (getDownloadLabel());
    statusButton.setLookAndFeel (&lookAndFeel);
    statusButton.setColour (juce::TextButton::buttonColourId, juce::Colour (Palette::defaultAccent));
    statusButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::defaultAccent));
    statusButton.setColour (juce::TextButton::buttonOnColourId, brighterBy (juce::Colour (Palette::defaultAccent), 0.4f));
    statusButton.onClick = [this] { startDownload(); };

    const auto icon = makeWebIcon();
    // The same icon is drawn fully opaque normally, at 0.7 opacity under the mouse and at 0.4
    // while pressed, scaled with the button and keeping its proportions.
    webButton.setImages (false, true, true, icon, 1.0f, {}, icon, 0.7f, {}, icon, 0.4f, {});
    webButton.setLookAndFeel (&lookAndFeel);
    webButton.onClick = [this] { openWebAddress(); };

    // The pack's picture asks the owner for the About overlay.
    image.addMouseListener (this, false);
    statusBar.setVisible (false);
}

PresetPackInfoView::~PresetPackInfoView()
{
    // The timer stops first so no poll reaches a view that is being destroyed.
    stopTimer();
    // This cancels every download started from this view, including packs that are no longer
    // shown.
    stopStartedDownloads();
    // The look-and-feel member is declared after both buttons and so is destroyed before them;
    // detaching it here keeps the buttons from pointing at it.
    statusButton.setLookAndFeel (nullptr);
    webButton.setLookAndFeel (nullptr);
}

juce::String PresetPackInfoView::getDownloadLabel()
{
    return "DOWNLOAD";
}

juce::String PresetPackInfoView::getNoPackageLabel()
{
    return "NO PACKAGE TO DOWNLOAD";
}

void PresetPackInfoView::showPack (PresetDirectory* directoryToShow)
{
    directory = directoryToShow;
    packInfo = directory != nullptr ? &directory->getPackInfo() : nullptr;

    // A null directory clears the view: the poll stops, the picture, buttons and bar hide, and the
    // texts empty. The shown status goes back to -1, which no real status equals.
    if (directory == nullptr)
    {
        stopTimer();
        shownStatus = -1;

        for (auto* child : std::initializer_list<juce::Component*> { &image, &statusButton, &webButton, &statusBar })
            child->setVisible (false);

        for (auto* label : { &nameLabel, &countLabel, &descriptionLabel })
            label->setText ({}, juce::dontSendNotification);

        return;
    }

    directory->removeMember (nullptr);

    image.setVisible (directory->getImage().isValid());
    image.setImage (directory->getImage());

    const auto members = directory->getMembers().size();

    nameLabel.setText (packInfo->packName, juce::dontSendNotification);
    // With zero members the count stays empty rather than reading "0 presets"; 12 members reads
    // "12 presets".
    countLabel.setText (members == 0 ? juce::String() : juce::String ((int) members) + " presets", juce::dontSendNotification);
    descriptionLabel.setText (packInfo->description, juce::dontSendNotification);
    statusBar.setVisible (false);

    const auto status = packInfo->status.load();
    const auto hasPackage = packInfo->packageAddress.toString (true).isNotEmpty();
    auto colour = juce::Colour (Palette::defaultAccent);

    // While downloading, the button is disabled and turned green. With a package address, the bar
    // replaces the button at the recorded progress; without one, the disabled button reads "NO
    // PACKAGE TO DOWNLOAD".
    if (status == PackInfo::downloading)
    {
        colour = juce::Colour (Palette::green);
        statusButton.setEnabled (false);

        if (hasPackage)
        {
            statusButton.setVisible (false);
            statusBar.setProgress (packInfo->downloadProgress);
            statusBar.setVisible (true);
        }
        else
        {
            statusButton.setButtonText (getNoPackageLabel());
            statusButton.setVisible (true);
        }
    }
    else
    {
        // A pack that can still be fetched offers its download; an installed one shows nothing.
        const auto canFetch = status == PackInfo::idle && directory->getKind() == DirectoryKind::pack && hasPackage;
        // For example, an idle pack-kind directory with a package address gets a visible, enabled
        // "DOWNLOAD"; any other status, or a directory that is not a pack, hides the button.
        statusButton.setButtonText (getDownloadLabel());
        statusButton.setEnabled (canFetch);
        statusButton.setVisible (canFetch);
    }

    // The colours are set on every call, so a pack shown after a downloading one loses the green.
    statusButton.setColour (juce::TextButton::buttonColourId, colour);
    statusButton.setColour (juce::TextButton::textColourOnId, colour);
    statusButton.setColour (juce::TextButton::buttonOnColourId, brighterBy (colour, 0.4f));

    // Without a web address the button hides, but the previous webAddress stays stored.
    if (packInfo->webAddress.toString (true).isNotEmpty())
    {
        webAddress = packInfo->webAddress;
        webButton.setVisible (true);
    }
    else
    {
        webButton.setVisible (false);
    }

    shownStatus = status;

    // The poll runs only while downloading. Because the poll calls showPack again when the status
    // changes, it stops itself once the download leaves that state.
    if (status == PackInfo::downloading)
        startTimer (downloadPollMs);
    else
        stopTimer();

    repaint();
}

void PresetPackInfoView::updateDownloadProgress()
{
    if (packInfo == nullptr)
        return;

    // The status first: the download writes its last progress before its new status, so a
    // status read here comes with a progress at least as new.
    const auto status = packInfo->status.load();
    const auto progress = packInfo->downloadProgress.load();

    if (status != shownStatus)
    {
        // The bar ends where the download ended, then the pack is shown in its new state.
        statusBar.setProgress (progress);
        showPack (directory);
        return;
    }

    // Only a visible bar is touched, and only when the value moved, so a stalled download causes
    // no repaints between polls.
    if (statusBar.isVisible() && ! juce::approximatelyEqual (progress, statusBar.getProgress()))
    {
        statusBar.setProgress (progress);
        statusBar.repaint();
    }
}

void PresetPackInfoView::startDownload()
{
    if (directory == nullptr || directory->isDownloading())
        return;

    // Every pack fetched from here is remembered, so that all of them stop with the browser.
    if (std::find (startedHere.begin(), startedHere.end(), directory) == startedHere.end())
        startedHere.push_back (directory);

    directory->startPackDownload();
    // showPack re-reads the status; once it reads downloading, it swaps the button for the bar and
    // starts the poll.
    showPack (directory);
}

void PresetPackInfoView::cancelDownload()
{
    const auto wasRunning = stopStartedDownloads();

    // Only a cancel that stopped a running download redraws the shown pack.
    if (wasRunning && directory != nullptr)
        showPack (directory);
}

bool PresetPackInfoView::stopStartedDownloads()
{
    auto anyRunning = false;

    // The list is taken and emptied before the loop, so after any call it is empty and finished
    // downloads are forgotten as well.
    for (auto* started : std::exchange (startedHere, {}))
    {
        // Downloads that have already ended are not cancelled and do not set the returned flag.
        if (started->isDownloading())
        {
            started->cancelDownload();
            anyRunning = true;
        }
    }

    return anyRunning;
}

void PresetPackInfoView::timerCallback()
{
    updateDownloadProgress();
}

void PresetPackInfoView::openWebAddress()
{
    // Only an address that PresetDirectory::isWebAddressAllowed accepts is opened in the system
    // browser; any other is ignored silently.
    if (PresetDirectory::isWebAddressAllowed (webAddress))
        webAddress.launchInDefaultBrowser();
}

void PresetPackInfoView::mouseUp (const juce::MouseEvent& event)
{
    // The release must land inside the picture, so pressing on it and dragging off does nothing;
    // without a delegate a click does nothing.
    if (event.eventComponent == &image && delegate != nullptr && image.getLocalBounds().contains (event.getPosition()))
        delegate->action();
}

void PresetPackInfoView::resized()
{
    // Everything scales with the view: d is the margin, e and f the inner width and height, o the
    // picture's side, a its inset, g a text row. Example, 200 × 300: d = 10, e = 180, f = 289, v =
    // 28.9, u = 17.34, so the status button lands at (10, 252) and measures 180 × 28.
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto d = 0.05f * w;
    const auto e = std::floor (w - 2.0f * d);
    const auto f = std::floor (h - d - 1.0f);
    const auto g = 0.1f * h;
    const auto o = 0.34f * e;
    const auto a = 0.04f * o;
    const auto s = 0.22f * o;
    const auto u = 0.06f * f;
    const auto v = 0.1f * f;

    const auto place = [] (juce::Component& c, float x, float y, float width, float height)
    { c.setBounds ((int) x, (int) y, (int) width, (int) height); };

    place (image, d + a, d + a, o - 2.0f * a, o - 2.0f * a);
    // The web button lies inside the picture's bottom-right corner and overlaps it.
    place (webButton, d + o - s, d + o - s, s - 1.2f * a, s - 1.2f * a);
    place (nameLabel, d + o, d, e - o, o);
    place (countLabel, d + o, d + o - g, e - o, g);
    place (descriptionLabel, d, d + o, e, f - o - v - u);
    place (statusButton, d, d + f - v - u, e, v);
    // The bar takes exactly the button's bounds, since showPack never shows both at once.
    statusBar.setBounds (statusButton.getBounds());

    nameLabel.setFont (InterfaceTypeface::light (0.9f * g));
    countLabel.setFont (InterfaceTypeface::light (0.6f * g));
    descriptionLabel.setFont (InterfaceTypeface::light (0.6f * g));
}

void PresetPackInfoView::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (Palette::background));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 0.015f * (float) getHeight());
}
