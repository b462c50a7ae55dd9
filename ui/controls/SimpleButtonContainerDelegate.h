#pragma once

class SimpleButtonContainer;

//==============================================================================
/** Told of the clicks of a simple button (the button groups' extra button). Message thread. */
class SimpleButtonContainerDelegate
{
public:
    virtual ~SimpleButtonContainerDelegate() = default;

    /** The button was clicked. */
    virtual void buttonClicked (SimpleButtonContainer& button) = 0;
};
