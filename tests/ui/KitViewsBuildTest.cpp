// The kit's drawn views built from their type codes, with the descriptions a design may give.

#include "DrawnViewsTestSupport.h"

#include "ui/controls/MorvaneViewContainer.h"
#include "ui/controls/MultiOscilloscopeContainer.h"
#include "ui/controls/PelluxaViewContainer.h"
#include "ui/controls/TableWaveshaperViewContainer.h"
#include "ui/controls/WaveshaperViewContainer.h"
#include "ui/controls/WavetableViewContainer.h"

using namespace GalleryKit3;

namespace
{
// Builds through the kit with the given type code and extras, and reports only whether the result
// is non-null.
template <typename Control>
bool builds (KitViewsProcessor& kit, const char* id, int code, std::vector<const char*> extras = {})
{
    return kit.build<Control> (id, code, std::move (extras)) != nullptr;
}
} // namespace

TEST (KitViewsBuild, EachTypeCodeBuildsItsView)
{
    KitViewsProcessor kit;

    // Each type code is paired with the container it must yield; the waveshaper must build both
    // without extras and with both of its extras.
    EXPECT_TRUE (builds<MultiOscilloscopeContainer> (kit, scopeDisplay, 17));
    EXPECT_TRUE (builds<PelluxaViewContainer> (kit, granularCloud, 18));
    EXPECT_TRUE (builds<WaveshaperViewContainer> (kit, shaperAmount, 21));
    EXPECT_TRUE (builds<WaveshaperViewContainer> (kit, shaperAmount, 21, { shaperLevel, shaperShift }));
    EXPECT_TRUE (builds<MorvaneViewContainer> (kit, morvaneFigure, 25));
    EXPECT_TRUE (builds<WavetableViewContainer> (kit, wavetablePosition, 26, { wavetableWarp }));
    EXPECT_TRUE (builds<TableWaveshaperViewContainer> (kit, tableShaperDrive, 27, { tableShaperBias, tableShaperSymmetry }));
}

TEST (KitViewsBuild, ShortListsBuildNothing)
{
    KitViewsProcessor kit;

    // Partial extra lists fail: the waveshaper builds with none or with both but not with one, the
    // wavetable needs its warp, and the table waveshaper needs both extras.
    EXPECT_FALSE (builds<WaveshaperViewContainer> (kit, shaperAmount, 21, { shaperLevel }));
    EXPECT_FALSE (builds<WavetableViewContainer> (kit, wavetablePosition, 26));
    EXPECT_FALSE (builds<TableWaveshaperViewContainer> (kit, tableShaperDrive, 27, { tableShaperBias }));
}

TEST (KitViewsBuild, TheWaveshaperDragsOnlyWithBothExtraParameters)
{
    KitViewsProcessor kit;

    // The same view built with and without level and shift; only the one given both can drag.
    EXPECT_TRUE (kit.build<WaveshaperViewContainer> (shaperAmount, 21, { shaperLevel, shaperShift })->getWindow().canDrag());
    EXPECT_FALSE (kit.build<WaveshaperViewContainer> (shaperAmount, 21)->getWindow().canDrag());
}

TEST (KitViewsBuild, EntriesOfTheWrongKindLeaveEmptyFramesThatDrawAndRefresh)
{
    ScopedDesignUnits units (2.0f, 4.0f, 16.0f);
    KitViewsProcessor kit;

    // Display-only entries where host parameters belong, and the reverse.
    std::vector<std::unique_ptr<UIContainer>> views;
    // Each of these must still build, take a press and drag, refresh and paint without failing.
    views.push_back (kit.build<UIContainer> (morvaneFigure, 26, { granularCloud }));
    views.push_back (kit.build<UIContainer> (morvaneFigure, 27, { granularCloud, scopeDisplay }));
    views.push_back (kit.build<UIContainer> (morvaneFigure, 21, { granularCloud, scopeDisplay }));
    views.push_back (kit.build<UIContainer> (wavetablePosition, 25));
    views.push_back (kit.build<UIContainer> (wavetablePosition, 18));
    views.push_back (kit.build<UIContainer> (wavetablePosition, 17));

    for (auto& view : views)
    {
        ASSERT_NE (view, nullptr);
        PadWindow window (*view, 300, 200);
        view->refresh();
        window.press ({ 100.0f, 100.0f });
        window.drag ({ 150.0f, 50.0f });
        window.release ({ 150.0f, 50.0f });
        paintOnBackground (*view);
    }

    // The position entry must read 55 after all six drags, including the three frames built on it.
    EXPECT_FLOAT_EQ (kit.value (wavetablePosition), 55.0f);
}
