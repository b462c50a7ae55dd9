// Host automation reaches the editor's parameter listener on the audio thread,
// where nothing may allocate. This file counts the allocations a thread makes
// while it is asked to, by replacing the global allocation functions of the test
// program (not under the sanitisers, which bring their own).

#include "ControlTestProcessor.h"

#include "ui/framework/TimeStretchEditor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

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

TEST (EditorAllocations, AutomationOfAnyParameterAllocatesNothingInTheEditorsListener)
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
            countingAllocations = true;
            static_cast<juce::AudioProcessorValueTreeState::Listener&> (*editor).parameterChanged (identifier, value);
            countingAllocations = false;
            EXPECT_EQ (allocationCount, 0) << identifier << " = " << value;
        }
    }
}

#endif
