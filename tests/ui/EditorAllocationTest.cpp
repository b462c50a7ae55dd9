// Host automation reaches the editor and every control's parameter listener on
// the audio thread, where nothing may allocate or lock. This file counts the
// allocations and the mutex locks a thread makes while it is asked to, by
// replacing the global allocation functions and pthread_mutex_lock (and its try
// form) in the test program (not under the sanitisers, which bring their own).

#include "ProductEditorTestSupport.h"

#include "ui/framework/TimeStretchEditor.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <thread>

#if defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  #define TARDIVO_SANITIZED 1
 #endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define TARDIVO_SANITIZED 1
#endif

#ifndef TARDIVO_SANITIZED

namespace
{
thread_local bool countingAllocations = false;
thread_local int allocationCount = 0;
thread_local int lockCount = 0;

using LockFunction = int (*) (pthread_mutex_t*);
std::atomic<LockFunction> realLock { nullptr }, realTryLock { nullptr };

LockFunction resolved (std::atomic<LockFunction>& slot, const char* name)
{
    auto function = slot.load (std::memory_order_acquire);

    if (function == nullptr)
    {
        function = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, name));
        slot.store (function, std::memory_order_release);
    }

    return function;
}

void* allocate (std::size_t size)
{
    if (countingAllocations)
        ++allocationCount;

    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    if (countingAllocations)
        ++lockCount;

    return resolved (realLock, "pthread_mutex_lock") (mutex);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    if (countingAllocations)
        ++lockCount;

    return resolved (realTryLock, "pthread_mutex_trylock") (mutex);
}

namespace
{
/** What one automated change costs the automating thread. */
struct Cost
{
    int allocations = 0, locks = 0;
};

/** Sets every host parameter of a processor to a few values, one after another, on another thread,
    and notes what each change cost that thread, while `duringAutomation` runs on this one. */
std::map<std::pair<int, int>, Cost> automateEveryParameter (ControlTestProcessor& fixture, std::function<void()> duringAutomation)
{
    std::map<std::pair<int, int>, Cost> costs;
    const float values[] = { 0.0f, 1.0f, 0.7f, 0.3f, 0.0f };
    std::atomic<bool> finished { false };

    std::thread automation ([&]
    {
        auto& parameters = fixture.processor.getParameters();

        for (int round = 0; round < (int) std::size (values); ++round)
        {
            for (int p = 0; p < parameters.size(); ++p)
            {
                allocationCount = 0;
                lockCount = 0;
                countingAllocations = true;
                parameters[p]->setValueNotifyingHost (values[round]);
                countingAllocations = false;
                costs[{ p, round }] = { allocationCount, lockCount };
            }
        }

        finished = true;
    });

    while (! finished)
        duringAutomation();

    automation.join();
    return costs;
}
} // namespace

TEST (EditorAllocations, AutomationOfAnyParameterAllocatesAndLocksNothingInTheEditorsListener)
{
    ControlTestProcessor processor;
    std::unique_ptr<TimeStretchEditor> editor (dynamic_cast<TimeStretchEditor*> (processor.processor.createEditor()));
    auto& list = *processor.processor.getKernel().getParameterList();

    for (int index = 0; index < list.getTableSize(); ++index)
    {
        const juce::String identifier (list.getEntry (index)->getIdentifier());

        for (const float value : { 0.0f, 1.0f, 0.7f })
        {
            allocationCount = 0;
            lockCount = 0;
            countingAllocations = true;
            static_cast<juce::AudioProcessorValueTreeState::Listener&> (*editor).parameterChanged (identifier, value);
            countingAllocations = false;
            EXPECT_EQ (allocationCount, 0) << identifier << " = " << value;
            EXPECT_EQ (lockCount, 0) << identifier << " = " << value;
        }
    }
}

TEST (EditorAllocations, AutomatingEveryParameterCostsTheAutomatingThreadNothingForAnyControl)
{
    // What the processor alone costs the automating thread: the parameter objects' own listener
    // lists lock, with or without an editor.
    ControlTestProcessor alone;
    const auto withoutEditor = automateEveryParameter (alone, [] { std::this_thread::yield(); });

    // The same changes with the product's editor open, every control of both pages bound and
    // refreshed by the timer on the message thread the whole time.
    OpenProductEditor open;
    int page = 0;
    const auto withEditor = automateEveryParameter (open.processor, [&]
    {
        open.tick();
        open.editor->pageSelected (page = 1 - page);
    });

    ASSERT_EQ (withEditor.size(), withoutEditor.size());

    for (const auto& [change, cost] : withEditor)
    {
        const auto* parameter = open.processor.processor.getParameters()[change.first];
        const auto& base = withoutEditor.at (change);
        EXPECT_EQ (cost.allocations, 0) << parameter->getName (64) << ", change " << change.second;
        EXPECT_EQ (cost.locks, base.locks) << parameter->getName (64) << ", change " << change.second
                                           << ": the editor's listeners locked";
        EXPECT_EQ (base.allocations, 0) << parameter->getName (64) << " without an editor";
        EXPECT_GT (base.locks, 0) << "the count sees the parameter's own listener lock";
    }

    open.tick();
}

#endif
