/*
 * Loads one VST3 bundle's shared library with dlopen and creates its audio component and edit
 * controller through the module's factory. It then connects the two and takes the controller's
 * editor view, to be embedded in an X window. Module owns every object the plug-in handed out and
 * releases them in reverse of creation. Frame is given to the view as its IPlugFrame and lends it
 * the JUCE Linux event loop and timers. Handler is both the host application context and the
 * component handler, counting performEdit calls per parameter id. load must succeed before attach,
 * and the Module must go before the Frame and Handler that the view and controller still point at.
 */
#include "Vst3ViewHost.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wunused-parameter", "-Wnon-virtual-dtor")
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <dlfcn.h>

#include <cstring>
#include <vector>

using namespace Steinberg;

namespace
{
// Compares the raw 16-byte interface id a caller asks for with one known FUID.
bool isInterface (const TUID asked, const FUID& interfaceId)
{
    return FUnknownPrivate::iidEqual (asked, interfaceId);
}

juce::String fromString128 (const Vst::String128 text)
{
    // String128 is a null-terminated UTF-16 buffer, read here as JUCE UTF-16 text.
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}
} // namespace

//==============================================================================
/** The opened module and what the host made from its factory, released in reverse order. */
struct Vst3ViewHost::Module
{
    // Teardown runs in reverse of load. The view is detached (removed is called only when attach
    // succeeded) and unframed, the connection points are disconnected both ways and released, and
    // the controller loses its handler and is terminated. The component and factory follow. Each
    // step is guarded, so a Module left half-built by an early return from load is torn down as
    // far as it got. ModuleExit runs only after a successful ModuleEntry, and dlclose comes last
    // because every object above runs code from the library.
    ~Module()
    {
        if (view != nullptr)
        {
            if (attached)
                view->removed();

            view->setFrame (nullptr);
            view->release();
        }

        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint);
            controllerPoint->disconnect (componentPoint);
        }

        if (componentPoint != nullptr)
            componentPoint->release();

        if (controllerPoint != nullptr)
            controllerPoint->release();

        if (controller != nullptr)
        {
            controller->setComponentHandler (nullptr);
            controller->terminate();
            controller->release();
        }

        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }

        if (factory != nullptr)
            factory->release();

        if (entered)
            if (auto exit = reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")))
                exit();

        if (library != nullptr)
            dlclose (library);
    }

    void* library = nullptr;
    // Set only after ModuleEntry returned true, so ModuleExit is paired with a successful entry.
    bool entered = false;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    // Both connection points come from queryInterface, so each holds its own reference to release.
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    IPlugView* view = nullptr;
    // True only when the view accepted the X window; it decides whether removed is called on
    // teardown.
    bool attached = false;
};

//==============================================================================
/** The view's frame: takes its resize requests and lends it the host's run loop. */
struct Vst3ViewHost::Frame final : public IPlugFrame, public Linux::IRunLoop
{
    explicit Frame (Vst3ViewHost& hostToUse) : host (hostToUse) {}

    // Descriptors still registered are removed from the JUCE loop, so it never calls back into a
    // destroyed Frame.
    ~Frame()
    {
        for (const auto& [fd, handlers] : handlersByFd)
            juce::LinuxEventLoop::unregisterFdCallback (fd);
    }

    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        if (isInterface (iid, IPlugFrame::iid) || isInterface (iid, FUnknown::iid))
            *object = static_cast<IPlugFrame*> (this);
        else if (isInterface (iid, Linux::IRunLoop::iid))
            *object = static_cast<Linux::IRunLoop*> (this);
        else
            return (*object = nullptr, kNoInterface);

        return kResultOk;
    }

    // Reference counting is not used, because Vst3ViewHost owns the Frame's lifetime; these return
    // a fixed count and never delete.
    uint32 PLUGIN_API addRef() override { return 1000; }
    uint32 PLUGIN_API release() override { return 1000; }

    // As a host does: its window takes the size, then the view is told.
    tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
    {
        if (view == nullptr || newSize == nullptr)
            return kInvalidArgument;

        if (host.onResizeRequest)
            host.onResizeRequest (newSize->getWidth(), newSize->getHeight());

        // The view's answer to onSize becomes the answer to its own resize request.
        return view->onSize (newSize);
    }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        if (handler == nullptr)
            return kInvalidArgument;

        auto& handlers = handlersByFd[fd];

        // One JUCE callback is installed per descriptor, when its first handler arrives. It looks
        // the handlers up on each wake-up, so handlers added later on the same descriptor are
        // called too.
        if (handlers.empty())
            juce::LinuxEventLoop::registerFdCallback (fd, [this] (int readyFd)
            {
                for (auto* h : handlersByFd[readyFd])
                    h->onFDIsSet (readyFd);
            });

        handlers.push_back (handler);
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        // A handler is removed from every descriptor it was registered on. A descriptor left with
        // no handlers is dropped from the JUCE loop as well.
        for (auto it = handlersByFd.begin(); it != handlersByFd.end();)
        {
            auto& handlers = it->second;
            handlers.erase (std::remove (handlers.begin(), handlers.end(), handler), handlers.end());

            if (handlers.empty())
            {
                juce::LinuxEventLoop::unregisterFdCallback (it->first);
                it = handlersByFd.erase (it);
            }
            else
            {
                ++it;
            }
        }

        return kResultTrue;
    }

    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        if (handler == nullptr || milliseconds == 0)
            return kInvalidArgument;

        // Each registration gets its own juce::Timer, so a handler registered twice is called by
        // two timers.
        timers.push_back (std::make_unique<TimerCaller> (*handler));
        timers.back()->startTimer ((int) milliseconds);
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
    {
        // Removes every timer registered for this handler; destroying a TimerCaller stops its
        // juce::Timer.
        timers.erase (std::remove_if (timers.begin(), timers.end(), [handler] (auto& t) { return &t->handler == handler; }),
                      timers.end());
        return kResultTrue;
    }

    struct TimerCaller final : public juce::Timer
    {
        explicit TimerCaller (Linux::ITimerHandler& h) : handler (h) {}
        void timerCallback() override { handler.onTimer(); }
        Linux::ITimerHandler& handler;
    };

    Vst3ViewHost& host;
    std::map<int, std::vector<Linux::IEventHandler*>> handlersByFd;
    std::vector<std::unique_ptr<TimerCaller>> timers;
};

//==============================================================================
/** The host as the plug-in sees it: its application context and the receiver of edits. */
struct Vst3ViewHost::Handler final : public Vst::IHostApplication, public Vst::IComponentHandler
{
    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        if (isInterface (iid, Vst::IHostApplication::iid) || isInterface (iid, FUnknown::iid))
            *object = static_cast<Vst::IHostApplication*> (this);
        else if (isInterface (iid, Vst::IComponentHandler::iid))
            *object = static_cast<Vst::IComponentHandler*> (this);
        else
            return (*object = nullptr, kNoInterface);

        return kResultOk;
    }

    uint32 PLUGIN_API addRef() override { return 1000; }
    uint32 PLUGIN_API release() override { return 1000; }

    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const juce::String hostName ("Tardivo view host");
        // The byte limit is the whole String128 buffer of 128 UTF-16 units, and copyToUTF16 counts
        // the terminator within it.
        hostName.copyToUTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (name), sizeof (Vst::String128));
        return kResultOk;
    }

    // No host objects are made for the plug-in; the out pointer is cleared before refusing.
    tresult PLUGIN_API createInstance (TUID, TUID, void** object) override
    {
        *object = nullptr;
        return kNotImplemented;
    }

    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API restartComponent (int32) override { return kResultOk; }

    tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue) override
    {
        // Counts calls per parameter id and keeps no values, so a drag that reports ten values
        // counts ten.
        ++edits[id];
        return kResultOk;
    }

    std::map<Vst::ParamID, int> edits;
};

//==============================================================================
Vst3ViewHost::Vst3ViewHost() : frame (std::make_unique<Frame> (*this)), handler (std::make_unique<Handler>()) {}

// Members are destroyed in reverse of declaration, which would take handler and frame first while
// the controller and view still point at them. Resetting module here releases the plug-in first.
Vst3ViewHost::~Vst3ViewHost()
{
    // The view goes before the frame and the run loop it was lent.
    module.reset();
}

juce::String Vst3ViewHost::load (const juce::File& bundle)
{
    // Searches Contents recursively for any .so file and uses the first one in the returned list.
    const auto binaries = bundle.getChildFile ("Contents").findChildFiles (juce::File::findFiles, true, "*.so");

    if (binaries.isEmpty())
        return "no module inside " + bundle.getFullPathName();

    // Any previous Module is destroyed by this assignment. The new one owns whatever is made from
    // here on, so each early return below leaves the cleanup to its destructor.
    module = std::make_unique<Module>();
    auto& m = *module;
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here with dlerror
    // text.
    m.library = dlopen (binaries.getFirst().getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (m.library == nullptr)
        return "dlopen: " + juce::String (dlerror());

    // ModuleEntry is optional; a module without it goes straight on to its factory.
    if (auto entry = reinterpret_cast<bool (*) (void*)> (dlsym (m.library, "ModuleEntry")))
    {
        if (! entry (m.library))
            return "ModuleEntry failed";

        m.entered = true;
    }

    auto getFactory = reinterpret_cast<IPluginFactory* (PLUGIN_API*) ()> (dlsym (m.library, "GetPluginFactory"));

    if (getFactory == nullptr || (m.factory = getFactory()) == nullptr)
        return "the module has no factory";

    // Stops at the first class whose category is kVstAudioEffectClass; classes whose info cannot
    // be read are skipped.
    for (int32 i = 0; i < m.factory->countClasses() && m.component == nullptr; ++i)
    {
        PClassInfo info;

        if (m.factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            m.factory->createInstance (info.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&m.component));
    }

    if (m.component == nullptr || m.component->initialize (static_cast<Vst::IHostApplication*> (handler.get())) != kResultOk)
        return "no audio component";

    TUID controllerId;

    // The short-circuit order matters: the controller is created only from an id the component
    // gave, and initialised only once it exists.
    if (m.component->getControllerClassId (controllerId) != kResultOk
        || m.factory->createInstance (controllerId, Vst::IEditController::iid, reinterpret_cast<void**> (&m.controller)) != kResultOk
        || m.controller == nullptr
        || m.controller->initialize (static_cast<Vst::IHostApplication*> (handler.get())) != kResultOk)
        return "no edit controller";

    m.component->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&m.componentPoint));
    m.controller->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&m.controllerPoint));

    if (m.componentPoint == nullptr || m.controllerPoint == nullptr)
        return "component and controller cannot be connected";

    // Each side is connected to the other, so messages can flow in both directions.
    m.componentPoint->connect (m.controllerPoint);
    m.controllerPoint->connect (m.componentPoint);
    // From here on, performEdit calls from the controller reach Handler::edits.
    m.controller->setComponentHandler (handler.get());

    // Titles key the map, so if two parameters share a title, the id of the later one is kept.
    for (int32 i = 0; i < m.controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};

        if (m.controller->getParameterInfo (i, info) == kResultOk)
            parameterIds[fromString128 (info.title)] = info.id;
    }

    m.view = m.controller->createView (Vst::ViewType::kEditor);

    if (m.view == nullptr)
        return "the controller made no editor view";

    // Only X11 embedding is offered, so a view without it is refused before any frame is set.
    if (m.view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
        return "the view cannot live in an X window";

    // Setting the frame gives the view its resize path and run loop; attach still has to follow
    // before it appears.
    m.view->setFrame (frame.get());
    return {};
}

IPlugView* Vst3ViewHost::getView() const noexcept
{
    return module != nullptr ? module->view : nullptr;
}

bool Vst3ViewHost::attach (void* xWindow)
{
    if (getView() == nullptr)
        return false;

    // The result is stored so the Module destructor knows whether to call removed.
    module->attached = module->view->attached (xWindow, kPlatformTypeX11EmbedWindowID) == kResultTrue;
    return module->attached;
}

double Vst3ViewHost::getParameter (const juce::String& title) const
{
    const auto found = parameterIds.find (title);

    // -1 lies outside the normalised range 0 to 1, so it marks an unknown title, no module, or no
    // controller.
    if (module == nullptr || module->controller == nullptr || found == parameterIds.end())
        return -1.0;

    return module->controller->getParamNormalized (found->second);
}

int Vst3ViewHost::getEditCount (const juce::String& title) const
{
    const auto found = parameterIds.find (title);

    if (found == parameterIds.end())
        return 0;

    // Returns zero both for an unknown title and for a parameter that was never edited.
    const auto edits = handler->edits.find (found->second);
    return edits != handler->edits.end() ? edits->second : 0;
}
