#pragma once

//==============================================================================
/** What the pack info view tells its owner (the preset browser). Message thread only. */
class PresetPackInfoViewDelegate
{
public:
    virtual ~PresetPackInfoViewDelegate() = default;

    /** The pack's picture was clicked: the browser asks its delegate for the About overlay. */
    virtual void action() = 0;
};
