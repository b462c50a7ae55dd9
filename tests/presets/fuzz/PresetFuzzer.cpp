// libFuzzer target: preset and pack description files into PresetParser::readPreset,
// readCategories and readPackInfo. No crash, no leak, no value outside its range.

#include "engine/TimeStretchParameterList.h"
#include "presets/PresetParser.h"

#include <cmath>
#include <cstdlib>

namespace
{
// One parameter list for the whole run, built on first use. Both initialState and the range check
// below read it, so they see the same parameters as readPreset.
const TimeStretchParameterList& parameters()
{
    static const TimeStretchParameterList list;
    return list;
}

/** A "Parameters" tree with every parameter at its default. */
const juce::ValueTree& initialState()
{
    // Built once by an immediately called lambda: one PARAM child per ordered parameter, each
    // value being its default clamped into [minimum, maximum], so the starting tree is itself in
    // range.
    static const juce::ValueTree state = []
    {
        juce::ValueTree tree ("Parameters");

        for (auto* p : parameters().getOrderedParameters())
            tree.appendChild (juce::ValueTree ("PARAM", { { "id", juce::String (p->getIdentifier()) },
                                                          { "value", juce::jlimit (p->getMinimum(), p->getMaximum(), p->getDefault()) } }),
                              nullptr);

        return tree;
    }();

    return state;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Inputs over the parser's byte limit are dropped before any text is made or parsed.
    if (size > (size_t) PresetParser::maxFileBytes)
        return 0;

    const auto text = juce::String::createStringFromData (data, (int) size);
    const auto document = PresetParser::parseText (text);

    PresetParser parser;
    // readPreset starts from the default tree. The loop then aborts on any child whose id names a
    // known parameter and whose value is non-finite or out of that range, which libFuzzer reports
    // as a crash. Children with unknown ids go unchecked.
    const auto preset = parser.readPreset (initialState(), document.get(), parameters());

    for (const auto& child : preset.state)
    {
        auto* p = parameters().findParameter (child.getProperty ("id").toString().toStdString());
        const auto value = (double) child.getProperty ("value");

        if (p != nullptr && (! std::isfinite (value) || value < p->getMinimum() || value > p->getMaximum()))
            std::abort();
    }

    // Both results are discarded: these calls are run only for crashes and leaks on the same
    // document.
    PresetParser::readCategories (document.get());
    parser.readPackInfo (document.get());
    return 0;
}
