/*
 * Builds and lays out the editor's top bar, and routes its clicks and the preset browser's
 * requests. The constructor creates every child and renders the dice, undo and redo icons into
 * images. It hides the help and update buttons and wires each click to a member or to the header
 * delegate, which is checked for null only when the click happens. resized() derives every bound
 * from the unit margin and the header's size; the arrows and the name button are children of
 * presetBox, so their coordinates are relative to it. refresh() runs on the editor's tick and
 * consumes the preset manager's change flag, and each browser callback passes to the delegate,
 * with an empty or failed result while none is set.
 */
#include "ui/framework/PluginHeader.h"

#include "HeaderImageData.h"
#include "presets/PresetManager.h"
#include "presets/browser/PresetBrowser.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/IconPath.h"
#include "ui/framework/Palette.h"
#include "ui/framework/PluginHeaderDelegate.h"
#include "ui/framework/ProductTexts.h"
#include "ui/framework/WebLink.h"

#include <sstream>

namespace
{
// Icon paths are built in a box of this side, and renderIcon takes its stroke width from it: 100 /
// 30 ≈ 3.3 px before the scale.
constexpr float iconSize = 100.0f;
constexpr float diceScale = 1.0f;
// The undo and redo strokes come out at 100 / 30 × 1.5 = 5 px.
constexpr float undoScale = 1.5f;
constexpr float arrowShare = 0.6f;      // arrow side / button side
constexpr float presetBoxShare = 0.25f; // preset box width / inner width

std::unique_ptr<juce::Drawable> drawableFromSvg (const char* data, int size)
{
    // parseXML gives null for text that is not valid XML, so the caller gets null and leaves that
    // button without an image.
    const auto document = juce::parseXML (juce::String::fromUTF8 (data, size));
    return document != nullptr ? juce::Drawable::createFromSVG (*document) : nullptr;
}

juce::String titleText()
{
    // Joined with two spaces, e.g. a title and version "1.2.0" read as "<title>  v1.2.0".
    return juce::String (ProductTexts::title) + "  v" + ProductTexts::version;
}
} // namespace

//==============================================================================
PluginHeader::PluginHeader (const juce::Drawable* logo, const juce::Image& logoImage, const juce::Image& aboutImage,
                            CategoryList categoryNames, bool showPackInfo, std::string pluginCode)
{
    overlaysManager = std::make_unique<OverlaysManager> (this, logo, aboutImage, showPackInfo, categoryNames);
    browser = &overlaysManager->getBrowser();

    logoImageButton = std::make_unique<juce::ImageButton>();
    logoButton = std::make_unique<juce::DrawableButton> ("APP", juce::DrawableButton::ImageStretched);
    helpButton = std::make_unique<juce::DrawableButton> ("Help", juce::DrawableButton::ImageStretched);
    makerButton = std::make_unique<juce::DrawableButton> (ProductTexts::makerName, juce::DrawableButton::ImageStretched);
    titleButton = std::make_unique<juce::TextButton>();
    updateButton = std::make_unique<juce::TextButton>();
    diceButton = std::make_unique<juce::ImageButton>();
    undoButton = std::make_unique<juce::ImageButton>();
    redoButton = std::make_unique<juce::ImageButton>();
    presetBox = std::make_unique<juce::Component>();
    presetNameButton = std::make_unique<juce::TextButton>();
    previousArrow = std::make_unique<juce::ArrowButton> ("previous", 0.5f, juce::Colour (Palette::white));
    nextArrow = std::make_unique<juce::ArrowButton> ("next", 0.0f, juce::Colour (Palette::white));

    // DrawableButton::setImages keeps its own copy of the drawable, so the temporary may be
    // released when the if statement ends.
    if (auto help = drawableFromSvg (HeaderImageData::HelpIcon_svg, HeaderImageData::HelpIcon_svgSize))
        helpButton->setImages (help.get());

    if (auto mark = drawableFromSvg (HeaderImageData::MakerMark_svg, HeaderImageData::MakerMark_svgSize))
        makerButton->setImages (mark.get());

    // Only one of the two logo buttons is added as a child; getLogo() tells them apart by their
    // parent.
    if (logo != nullptr)
    {
        logoButton->setImages (logo);
        addAndMakeVisible (*logoButton);
    }
    else
    {
        setIconImages (*logoImageButton, logoImage, false);
        addAndMakeVisible (*logoImageButton);
    }

    const UndoPath undoPath;
    const auto undoOutline = undoPath.getPath (0.0f, 0.0f, iconSize, iconSize);
    auto redoOutline = undoOutline;
    // Mirrors undo into redo: scale(-1, 1) sends x to -x, then the translation moves it back into
    // the box, so x = 10 becomes -10 and then 90.
    redoOutline.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (iconSize, 0.0f));

    setIconImages (*diceButton, renderIcon (DicePath().getPath (0.0f, 0.0f, iconSize, iconSize), iconSize, diceScale), true);
    setIconImages (*undoButton, renderIcon (undoOutline, iconSize, undoScale), true);
    setIconImages (*redoButton, renderIcon (redoOutline, iconSize, undoScale), true);

    for (auto* child : std::initializer_list<juce::Component*> { titleButton.get(), helpButton.get(), makerButton.get(),
                                                                 updateButton.get(), diceButton.get(), undoButton.get(),
                                                                 redoButton.get() })
        addAndMakeVisible (*child);

    // Help stays hidden until refresh() sees an address, and update until it sees a newer version.
    // Undo and redo stay disabled until the editor enables them.
    helpButton->setVisible (false);
    updateButton->setVisible (false);
    undoButton->setEnabled (false);
    redoButton->setEnabled (false);

    addAndMakeVisible (*presetBox);
    presetBox->addAndMakeVisible (*previousArrow);
    presetBox->addAndMakeVisible (*presetNameButton);
    presetBox->addAndMakeVisible (*nextArrow);

    // lookAndFeel is a member, so the destructor must detach it from these buttons before it is
    // destroyed.
    titleButton->setLookAndFeel (&lookAndFeel);
    titleButton->setButtonText (titleText());
    // The transparent textColourOnId leaves the title without an outline, because the
    // look-and-feel draws that colour as the outline.
    titleButton->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    titleButton->setColour (juce::TextButton::textColourOnId, juce::Colours::transparentBlack);
    titleButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour (darkColour));

    updateButton->setLookAndFeel (&lookAndFeel);
    updateButton->setButtonText (ProductTexts::updateLabel);
    // Fill and outline share one colour, so the notice shows as a solid block.
    updateButton->setColour (juce::TextButton::buttonColourId, juce::Colour (updateColour));
    updateButton->setColour (juce::TextButton::textColourOnId, juce::Colour (updateColour));
    updateButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour (darkColour));

    presetNameButton->setLookAndFeel (&lookAndFeel);
    presetNameButton->setColour (juce::TextButton::buttonColourId, juce::Colour (darkColour));
    presetNameButton->setColour (juce::TextButton::textColourOnId, juce::Colour (greyColour));
    presetNameButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour (darkColour));

    logoImageButton->onClick = [this] { toggleAboutOverlay(); };
    logoButton->onClick = [this] { toggleAboutOverlay(); };
    titleButton->onClick = [this] { toggleAboutOverlay(); };
    presetNameButton->onClick = [this] { toggleBrowser(); };
    previousArrow->onClick = [this] { selectPreviousPreset(); };
    nextArrow->onClick = [this] { selectNextPreset(); };
    // The delegate is read at click time, so it may be set after construction or cleared later.
    diceButton->onClick = [this] { if (headerDelegate != nullptr) headerDelegate->randomizeParameters(); };
    undoButton->onClick = [this] { if (headerDelegate != nullptr) headerDelegate->undo(); };
    redoButton->onClick = [this] { if (headerDelegate != nullptr) headerDelegate->redo(); };
    makerButton->onClick = [this] { openMakerPage(); };
    // The code is copied into the lambda, because the std::string parameter is gone once the
    // constructor returns.
    updateButton->onClick = [code = juce::String (pluginCode)] { WebLink::open (ProductTexts::updatePageAddressPrefix + code); };
}

PluginHeader::~PluginHeader()
{
    // Members are destroyed in reverse order, so lookAndFeel dies before these three buttons;
    // without these calls they would still point at it.
    titleButton->setLookAndFeel (nullptr);
    updateButton->setLookAndFeel (nullptr);
    presetNameButton->setLookAndFeel (nullptr);
}

//==============================================================================
void PluginHeader::setIconImages (juce::ImageButton& button, const juce::Image& image, bool resizeToImage)
{
    const auto clear = juce::Colours::transparentBlack;
    // Normal, hover and pressed all use one image, at opacity 1.0, 0.9 and 0.6, with no tint. The
    // last argument is the hit-test alpha threshold.
    button.setImages (resizeToImage, true, true, image, 1.0f, clear, image, 0.9f, clear, image, 0.6f, clear, 0.0f);
}

juce::Image PluginHeader::renderIcon (const juce::Path& path, float size, float scale)
{
    // The image is always 100 × 100; size only feeds the stroke width.
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (Palette::white));
    g.strokePath (path, juce::PathStrokeType (size / 30.0f * scale, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    return image;
}

juce::Component& PluginHeader::getLogo() noexcept
{
    // Only the logo button that the constructor added has this header as its parent.
    if (logoButton->getParentComponent() == this)
        return *logoButton;

    return *logoImageButton;
}

//==============================================================================
void PluginHeader::resized()
{
    // Worked case with width 800, height 60 and m = 5. Then mi = 5, t = 10, iw = 790, ih = 40 and
    // side = 40.
    const auto m = getUnitMargin();
    const auto mi = (int) m;
    const auto t = (int) (2.0f * m);
    const auto iw = (float) juce::jmax (0, getWidth() - 2 * mi);
    const auto ih = (float) juce::jmax (0, getHeight() - 2 * t);
    const auto side = (int) ih;

    // With the example, x = 15: the top inset plus the side margin.
    const auto logoX = (int) (2.0f * m + (float) mi);
    logoImageButton->setBounds (logoX, t, side, side);
    logoButton->setBounds (logoX, t, side, side);

    const auto half = (int) (ih * 0.5f);
    // With the example, help is 20 × 20 at (705, 20): vertically centred, and two sides left of
    // the right margin. The maker button sits one side left of it, at x = 745.
    helpButton->setBounds ((int) (iw - 2.0f * ih - (float) mi), (int) ((ih - ih * 0.5f) * 0.5f + (float) t), half, half);
    makerButton->setBounds ((int) (iw - ih - (float) mi), t, side, side);

    // With the example, the box is 197 wide at x = 301 (296.5 truncated, plus 5), centred in the
    // inner width.
    const auto boxWidth = (int) (iw * presetBoxShare);
    const auto boxX = (int) ((iw - (float) boxWidth) * 0.5f + (float) mi);
    presetBox->setBounds (boxX, t, boxWidth, side);

    // The arrows are centred on the box's height and then moved down by the header's top inset.
    const auto arrow = (int) ((float) side * arrowShare);
    // With the example, arrow = 24 and arrowY = (40 - 24) / 2 + 10 = 18.
    const auto arrowY = (side - arrow) / 2 + t;
    previousArrow->setBounds (0, arrowY, arrow, arrow);
    nextArrow->setBounds (boxWidth - arrow, arrowY, arrow, arrow);

    const auto nameLeft = previousArrow->getRight() + 2;
    const auto nameRight = nextArrow->getX() - 4;
    // With the example, the name spans x = 26 to 169. jmin and abs keep the width positive when
    // the box is too narrow and the ends cross.
    presetNameButton->setBounds (juce::jmin (nameLeft, nameRight), 0, std::abs (nameRight - nameLeft), side);

    const auto titleX = (int) (2.0f * m + (float) mi + ih + 4.0f);
    // Fills the space between the logo and the preset box: x = 59, width 238 with the example.
    titleButton->setBounds (titleX, t, boxX - titleX - 4, side);
    // The update notice lies exactly over the title and covers it once shown.
    updateButton->setBounds (titleButton->getBounds());

    // The dice sit one arrow-width right of the box: x = 522 with the example. Undo is at 586 and
    // redo at 626, touching undo.
    diceButton->setBounds (boxX + boxWidth + arrow, t, side, side);
    undoButton->setBounds (diceButton->getRight() + arrow, t, side, side);
    redoButton->setBounds (undoButton->getRight(), t, side, side);
}

//==============================================================================
void PluginHeader::setPresetList (PresetList list)
{
    // The browser gets the list before the move; afterwards `list` is empty.
    browser->setPresets (list);
    presetList = std::move (list);
}

void PluginHeader::setPresetName (const juce::String& name)
{
    jassert (presetManager != nullptr);
    // An atomic read, so the flag can be set from another thread; with it raised, "Init" shows as
    // "*Init".
    const auto modified = presetManager != nullptr && presetManager->modified.load();
    presetNameButton->setButtonText ((modified ? "*" : "") + name);
}

void PluginHeader::refresh()
{
    jassert (presetManager != nullptr);

    // exchange(false) consumes the flag, so each change updates the name and the browser once.
    if (presetManager != nullptr && presetManager->presetChanged.exchange (false))
    {
        setPresetName (presetManager->getShownPresetName());

        // A restored host state moves the selection without the browser: the highlighted row
        // follows it, so that the arrows and a click on that row start from the right place.
        if (auto* selected = presetManager->getSelectedPreset())
            if (browser->getPresetListBox().getSelectedRow() != browser->getPresetModel().indexOf (selected))
                browser->showPreset (selected);
    }

    auto& packView = browser->getPackInfoView();

    // Progress is polled only while a pack directory is shown in the browser.
    if (packView.getShownDirectory() != nullptr)
        packView.updateDownloadProgress();

    // The click handler is attached only when the button first appears; nothing hides it again.
    if (helpAddress.isNotEmpty() && ! helpButton->isVisible())
    {
        helpButton->setVisible (true);
        helpButton->onClick = [this] { openHelpPage(); };
    }

    // Compared component by component: "1.10.0" is newer than "1.9.5".
    if (latestVersion.isNotEmpty() && ! updateButton->isVisible() && isNewerVersion (latestVersion, ProductTexts::version))
        updateButton->setVisible (true);
}

//==============================================================================
std::array<int, 3> PluginHeader::parseVersion (const juce::String& text)
{
    std::array<int, 3> version { 0, 0, 0 };
    std::istringstream stream (text.toStdString());

    for (size_t i = 0; i < version.size(); ++i)
    {
        // Skips exactly one separator character, whatever it is: "1.2.3" gives {1, 2, 3}.
        if (i > 0)
            stream.get();

        int component = 0;

        // A failed read stops parsing: "2.0" gives {2, 0, 0}, and "v1.2" gives {0, 0, 0}.
        if (! (stream >> component))
            break; // this component and the ones after it stay 0

        version[i] = component;
    }

    return version;
}

bool PluginHeader::isNewerVersion (const juce::String& candidate, const juce::String& current)
{
    // std::array's operator> compares lexicographically, so major outranks minor and minor
    // outranks patch.
    return parseVersion (candidate) > parseVersion (current);
}

//==============================================================================
void PluginHeader::toggleAboutOverlay()
{
    overlaysManager->toggle (overlaysManager->getAboutOverlay());
}

void PluginHeader::toggleBrowser()
{
    overlaysManager->toggle (*browser);

    // Checked after the toggle: the delegate hears only when this click closed the browser.
    if (! browser->isVisible() && headerDelegate != nullptr)
        headerDelegate->browserClosed();
}

void PluginHeader::showNotice (const juce::String& text)
{
    browser->showNotice (text);

    // Toggles only while hidden, so a notice never closes an open browser.
    if (! browser->isVisible())
        overlaysManager->toggle (*browser);
}

void PluginHeader::selectNextPreset()
{
    jassert (presetManager != nullptr);
    auto& model = browser->getPresetModel();
    // With 5 rows and the last requested preset at row 4, row is 5 and wraps to 0.
    const auto row = model.indexOf (presetManager->getLastRequestedPreset()) + 1;
    selectPresetRow (row < model.getNumRows() ? row : 0);
}

void PluginHeader::selectPreviousPreset()
{
    jassert (presetManager != nullptr);
    auto& model = browser->getPresetModel();
    const auto rows = model.getNumRows();
    const auto row = model.indexOf (presetManager->getLastRequestedPreset()) - 1;
    // With the preset at row 0, row is -1 and wraps to rows - 1. With an empty list, that is -1
    // and selectPresetRow ignores it.
    selectPresetRow (row >= 0 && row < rows ? row : rows - 1);
}

void PluginHeader::selectPresetRow (int row)
{
    auto& model = browser->getPresetModel();

    // Guards both arrows against an empty or shorter list.
    if (row < 0 || row >= model.getNumRows())
        return;

    // The list box reports nothing for a row that is already selected: load it directly.
    if (browser->getPresetListBox().getSelectedRow() == row)
    {
        // Rows that hold no Preset are ignored.
        if (auto* preset = dynamic_cast<Preset*> (model.getItem (row)))
            presetSelected (preset);

        return;
    }

    // Scrolls the row into view and deselects the others; the list box reports the change to the
    // browser, as a click would.
    browser->getPresetListBox().selectRow (row, false, true);
}

void PluginHeader::openHelpPage()
{
    WebLink::open (helpAddress);
}

void PluginHeader::openMakerPage()
{
    WebLink::open (juce::String (ProductTexts::makerPageAddress));
}

//==============================================================================
void PluginHeader::directorySelected (PresetDirectory* directory)
{
    if (headerDelegate == nullptr)
        return;

    // The delegate filters first, so presetList below is already the new directory's list.
    headerDelegate->presetDirectorySelected (directory);

    auto* selected = presetManager != nullptr ? presetManager->getSelectedPreset() : nullptr;

    if (selected == nullptr)
        return;

    // Matched by name, not by pointer: the browser shows the selected preset only if the new list
    // has an entry with the same name.
    for (auto* entry : presetList)
    {
        if (entry->getName() == selected->getName())
        {
            browser->showPreset (selected);
            break;
        }
    }
}

void PluginHeader::presetSelected (Preset* preset)
{
    if (headerDelegate != nullptr)
        headerDelegate->presetSelected (preset);
}

PresetRequest PluginHeader::makeRequest (PresetRequest::Action action)
{
    // Without a manager the browser gets a default-constructed request.
    return presetManager != nullptr ? presetManager->makeRequest (action) : PresetRequest();
}

PresetResult PluginHeader::savePreset (const PresetRequest& request)
{
    // Without a delegate the browser sees a failure with an empty detail.
    return headerDelegate != nullptr ? headerDelegate->overwritePreset (request) : PresetResult::problem (PresetResult::Status::failed, {});
}

PresetResult PluginHeader::savePresetAs (const PresetRequest& request)
{
    return headerDelegate != nullptr ? headerDelegate->savePresetAs (request) : PresetResult::problem (PresetResult::Status::failed, {});
}

PresetResult PluginHeader::deletePreset (const PresetRequest& request)
{
    return headerDelegate != nullptr ? headerDelegate->deletePreset (request) : PresetResult::problem (PresetResult::Status::failed, {});
}

void PluginHeader::categoryFilterChanged (const CategoryList& categories)
{
    if (headerDelegate != nullptr)
        headerDelegate->categoryFilterChanged (categories);
}

void PluginHeader::searchTextChanged (const juce::String& text)
{
    if (headerDelegate != nullptr)
        headerDelegate->searchTextChanged (text);
}

void PluginHeader::favouritesChanged()
{
    if (headerDelegate != nullptr)
        headerDelegate->favouritesChanged();
}

void PluginHeader::showAbout()
{
    // A toggle, so this hides the About overlay if it is already shown.
    toggleAboutOverlay();
}
