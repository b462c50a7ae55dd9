/*
 * Turns a mode word into a small icon in the box (0, 0, w, h): a stroke path of lines and curves,
 * plus a fill path for arrowheads and markers. Frame derives the shared margins and centre lines
 * from the box once. create compares the word against each known word in turn and draws with them.
 * The helpers either add to the stroke path alone or write both paths of the icon. A word it does
 * not know gives empty paths with known false.
 */
#include "ui/framework/ModeWordIcon.h"

#include <array>
#include <cmath>

namespace
{
struct Frame
{
    Frame (float width, float height) : w (width), h (height) {}

    float w, h;
    // These initialisers read w and h, so the two must stay declared first. In a 100 × 100 box, u
    // is 15, o 85, v 70, xm 50, t 25, b 75, ym 50 and d -50. d is negative, so adding a multiple
    // of d moves a point up from the bottom line.
    float u = 0.15f * w, o = 0.85f * w, v = 0.7f * w, xm = 0.5f * w;
    float t = 0.25f * h, b = 0.75f * h, ym = 0.5f * h, d = t - b;
};

void polyline (juce::Path& path, std::initializer_list<juce::Point<float>> points)
{
    auto it = points.begin();
    path.startNewSubPath (*it);

    for (++it; it != points.end(); ++it)
        path.lineTo (*it);
}

void triangle (juce::Path& path, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    path.addTriangle (a, b, c);
}

void sine (juce::Path& p, const Frame& f)
{
    p.startNewSubPath (f.u, f.ym);

    // The first point repeats the start. The 200 points step by v/200, so the last lands at u +
    // 0.995v rather than at o.
    for (int i = 0; i < 200; ++i)
        p.lineTo (f.u + (float) i * f.v / 200.0f,
                  f.ym + 0.5f * f.d * std::sin ((float) i / 200.0f / 0.1570796326795f));
}

void randomSteps (juce::Path& p, const Frame& f)
{
    static constexpr std::array<int, 6> steps { 400, 753, 104, 333, 912, 543 };
    const auto span = (int) f.d;

    p.startNewSubPath (f.u, f.ym);

    for (int k = 0; k < 6; ++k)
    {
        // Integer arithmetic: a step value k lifts the level by k thousandths of the frame's
        // height, truncated. For example, with d -20, 400 gives -8, so y is b - 8. The x ends are
        // also truncated to whole pixels.
        const auto y = f.b + (float) (steps[(size_t) k] * span / 1000);
        p.lineTo ((float) (int) (f.u + (float) k * f.v / 6.0f), y);
        p.lineTo ((float) (int) (f.u + (float) (k + 1) * f.v / 6.0f), y);
    }
}

void serial (ModeWordIcon& icon, const Frame& f)
{
    polyline (icon.stroke, { { f.o, f.ym }, { f.xm, f.ym } });

    for (int i = 0; i < 4; ++i)
    {
        // The four rows are spread evenly between b and t. In a 100 box, they fall at 68.75,
        // 56.25, 43.75 and 31.25.
        const auto y = f.b + ((float) i + 0.5f) * f.d / 4.0f;
        polyline (icon.stroke, { { f.xm, f.ym }, { f.u + 0.25f * f.v, y }, { f.u, y } });
    }

    // This fills a circle of diameter 0.2v, centred at o - 0.25v on the middle line, over the
    // common trunk.
    icon.fill.addEllipse (f.o - 0.35f * f.v, f.ym - 0.1f * f.v, 0.2f * f.v, 0.2f * f.v);
}

void parallel2 (ModeWordIcon& icon, const Frame& f)
{
    polyline (icon.stroke, { { f.o, f.ym }, { f.o - 0.25f * f.v, f.ym } });

    for (int i = 0; i < 2; ++i)
    {
        const auto y = f.b + ((float) i + 0.5f) * f.d / 2.0f;
        const juce::Point<float> fork { f.u + 0.25f * f.v, y };
        polyline (icon.stroke, { { f.o - 0.25f * f.v, f.ym }, { f.xm, y }, fork });

        for (int j = 0; j < 2; ++j)
        {
            // Each fork splits into two twigs a quarter of d apart, centred on its branch row.
            const auto twigY = y + ((float) j - 0.5f) * f.d / 4.0f;
            polyline (icon.stroke, { fork, { f.u + f.v / 6.0f, twigY }, { f.u, twigY } });
        }

        const auto side = 0.2f * f.v;
        icon.fill.addRectangle (f.xm - 0.5f * side, y - 0.5f * side, side, side);
    }
}

void parallel4 (ModeWordIcon& icon, const Frame& f)
{
    polyline (icon.stroke, { { f.o, f.ym }, { f.o - 0.25f * f.v, f.ym } });

    for (int i = 0; i < 4; ++i)
    {
        const auto y = f.b + ((float) i + 0.5f) * f.d / 4.0f;
        polyline (icon.stroke, { { f.o - 0.25f * f.v, f.ym }, { f.xm, y }, { f.u, y } });

        const auto side = 0.2f * f.v;
        icon.fill.addRectangle (f.u + 0.25f * f.v - 0.5f * side, y - 0.5f * side, side, side);
    }
}
} // namespace

ModeWordIcon ModeWordIcon::create (const juce::String& word, float w, float h, float lt)
{
    const Frame f (w, h);
    const auto u = f.u, o = f.o, v = f.v, xm = f.xm, t = f.t, b = f.b, ym = f.ym, d = f.d;
    ModeWordIcon icon;
    auto& p = icon.stroke;
    // Set before the word is tested; only the final else clears it.
    icon.known = true;

    if (word == "sin")
        sine (p, f);
    else if (word == "tri")
        polyline (p, { { u, ym }, { u + 0.25f * v, t }, { u + 0.75f * v, b }, { o, ym } });
    else if (word == "saw")
        polyline (p, { { u, b }, { o, t }, { o, b } });
    else if (word == "isaw")
        polyline (p, { { u, t }, { o, b }, { o, t } });
    else if (word == "sqr")
        polyline (p, { { u, ym }, { u, t }, { xm, t }, { xm, b }, { o, b }, { o, ym } });
    else if (word == "rand")
        randomSteps (p, f);
    else if (word == "lowpass")
    {
        polyline (p, { { u, b + 0.75f * d }, { u + 0.4f * v, b + 0.75f * d } });
        // The curve runs flat from 0.75 of the height up, bows above it, and falls to the bottom
        // line at the right edge.
        p.cubicTo (u + 0.69f * v, b + 0.75f * d, u + 0.7f * v, b + 1.5f * d, o, b);
    }
    else if (word == "hipass")
    {
        p.startNewSubPath (u, b);
        p.cubicTo (u + 0.3f * v, b + 1.5f * d, u + 0.29f * v, b + 0.75f * d, u + 0.6f * v, b + 0.75f * d);
        p.lineTo (o, b + 0.75f * d);
    }
    else if (word == "bandpass")
    {
        polyline (p, { { u, b }, { u + 0.25f * v, b } });
        p.cubicTo (u + 0.5f * v, b + 1.15f * d, u + 0.5f * v, b + 1.15f * d, u + 0.75f * v, b);
        p.lineTo (o, b);
    }
    else if (word == "notch")
    {
        polyline (p, { { u, b + 0.75f * d }, { u + 0.35f * v, b + 0.75f * d } });
        p.cubicTo (u + 0.5f * v, b - 0.15f * d, u + 0.5f * v, b - 0.15f * d, u + 0.65f * v, b + 0.75f * d);
        p.lineTo (o, b + 0.75f * d);
    }
    else if (word == "lowshelf")
    {
        polyline (p, { { u, b + 0.35f * d }, { u + 0.25f * v, b + 0.35f * d } });
        p.cubicTo (u + 0.5f * v, b + 0.35f * d, u + 0.5f * v, b + 0.75f * d, u + 0.75f * v, b + 0.75f * d);
        p.lineTo (o, b + 0.75f * d);
    }
    else if (word == "stop")
        polyline (p, { { u, t }, { u + 0.2f * v, t }, { u + 0.2f * v, b }, { u + 0.8f * v, b }, { u + 0.8f * v, t }, { o, t } });
    else if (word == "rampUpAndDown")
        polyline (p, { { u, t }, { u + 0.2f * v, t }, { u + 0.4f * v, b }, { u + 0.6f * v, b }, { u + 0.8f * v, t }, { o, t } });
    else if (word == "rampDown")
        polyline (p, { { u, t }, { u + 0.2f * v, t }, { u + 0.5f * v, b }, { u + 0.8f * v, b }, { u + 0.8f * v, t }, { o, t } });
    else if (word == "rampUp")
        polyline (p, { { u, t }, { u + 0.2f * v, t }, { u + 0.2f * v, b }, { u + 0.5f * v, b }, { u + 0.8f * v, t }, { o, t } });
    else if (word == "serial")
        serial (icon, f);
    else if (word == "parallel2")
        parallel2 (icon, f);
    else if (word == "parallel4")
        parallel4 (icon, f);
    else if (word == "forward")
    {
        polyline (p, { { u, ym }, { o, ym } });
        polyline (p, { { o, t }, { o, b } });
        // The head is sized by the height, so its tip is at o and its back is 0.2h to the left.
        triangle (icon.fill, { o, ym }, { o - 0.2f * h, ym - 0.2f * h }, { o - 0.2f * h, ym + 0.2f * h });
    }
    else if (word == "forward/forward" || word == "forward/backward")
    {
        const auto y1 = ym - 0.2f * h, y2 = ym + 0.2f * h, head = 0.2f * h;
        // Each shaft stops lt short of its arrow's tip, so the stroke's end does not show past the
        // filled head.
        polyline (p, { { u, y1 }, { o - lt, y1 } });
        triangle (icon.fill, { o, y1 }, { o - head, y1 + head }, { o - head, y1 - head });

        if (word == "forward/forward")
        {
            polyline (p, { { u, y2 }, { o - lt, y2 } });
            triangle (icon.fill, { o, y2 }, { o - head, y2 + head }, { o - head, y2 - head });
        }
        else
        {
            // The lower arrow points left: its tip is at u, and its shaft stops lt to the right of
            // it.
            polyline (p, { { u + lt, y2 }, { o, y2 } });
            triangle (icon.fill, { u, y2 }, { u + head, y2 - head }, { u + head, y2 + head });
        }
    }
    else
        icon.known = false;

    return icon;
}
