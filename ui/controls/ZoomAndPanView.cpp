#include "ui/controls/ZoomAndPanView.h"

ZoomAndPanView::ZoomAndPanView() = default;
ZoomAndPanView::~ZoomAndPanView() = default;

//==============================================================================
bool ZoomAndPanView::hasNativeWindow() const
{
    auto* peer = getPeer();
    return peer != nullptr && peer->getNativeHandle() != nullptr;
}

void ZoomAndPanView::mouseDown (const juce::MouseEvent& event)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    if (! event.mods.isLeftButtonDown() || width <= 0.0f || height <= 0.0f)
        return;

    dragging = true;
    dragStarted();

    if (hasNativeWindow())
    {
        auto source = event.source;
        source.hideCursor();
    }

    // In the units of the events' screen positions, which are those the pointer is put back in.
    const auto screen = event.getScreenPosition();
    pressScreenX = screen.x;
    pressScreenY = screen.y;

    pressX = currentX = event.position.x / width;
    pressY = currentY = event.position.y / height;

    if (content != nullptr)
    {
        offsetX = (float) content->getX() / width;
        scaleX = (float) content->getWidth() / width;
    }

    update();
}

void ZoomAndPanView::mouseDrag (const juce::MouseEvent& event)
{
    if (! dragging || ! event.mods.isLeftButtonDown() || getWidth() <= 0 || getHeight() <= 0)
        return;

    currentX = event.position.x / (float) getWidth();
    currentY = event.position.y / (float) getHeight();
    update();
}

void ZoomAndPanView::mouseUp (const juce::MouseEvent& event)
{
    if (! dragging)
        return;

    dragging = false;
    dragEnded();

    if (hasNativeWindow())
    {
        juce::Desktop::setMousePosition (getPointerReturnPosition (event.getScreenPosition().toFloat()).roundToInt());
        auto source = event.source;
        source.showMouseCursor (juce::MouseCursor::DraggingHandCursor);
    }
}

juce::Point<float> ZoomAndPanView::getPointerReturnPosition (juce::Point<float> releaseScreenPosition) const noexcept
{
    // Where the drag's zooming left the pointer sideways, at the height where it was pressed.
    return { releaseScreenPosition.x, pressScreenY };
}

void ZoomAndPanView::resized()
{
    update();
}

void ZoomAndPanView::resetTransform()
{
    offsetX = 0.0f;
    scaleX = 1.0f;
    update();
}

//==============================================================================
void ZoomAndPanView::update()
{
    const auto zoom = scaleX;
    const auto offset = offsetX;

    // Dragging down (current below press) grows the zoom, dragging up shrinks it, within 1
    // to maximumZoom view widths.
    const auto change = std::min (zoom - 1.0f, std::max (zoom - maximumZoom, (pressY - currentY) * zoom * zoomSpeed));
    const auto newZoom = zoom - change;

    // The content point under the pointer stays under it; the content always covers the view.
    const auto anchor = (pressX - offset) / zoom;
    const auto newOffset = juce::jlimit (1.0f - newZoom, 0.0f, offset + (currentX - pressX) + anchor * change);

    pressX = currentX;
    pressY = currentY;

    offsetX = newOffset;
    offsetY = 0.0f;
    scaleX = newZoom;
    scaleY = 1.0f;

    const auto width = (float) getWidth();

    if (content != nullptr)
        content->setBounds ((int) (width * newOffset), 0, (int) (width * newZoom), getHeight());

    visibleRangeChanged (-newOffset / newZoom, (1.0f - newOffset) / newZoom, anchor);
}
