# Build options and the formats this machine can build.
option(TARDIVO_BUILD_TESTS "Build the GoogleTest suites" ON)
option(TARDIVO_BUILD_BENCHMARKS "Build the benchmarks in bench/" ON)
option(TARDIVO_BUILD_AAX "Build the AAX format (needs Avid's AAX SDK; Windows and macOS only)" OFF)
option(TARDIVO_SANITIZE_THREAD "Build everything with ThreadSanitizer" OFF)

if(TARDIVO_BUILD_AAX)
    if(NOT (WIN32 OR APPLE))
        message(FATAL_ERROR
            "TARDIVO_BUILD_AAX: the AAX format cannot be built on this platform. "
            "Avid's AAX SDK is proprietary and JUCE's AAX client builds only for "
            "Windows and macOS. Configure with -DTARDIVO_BUILD_AAX=OFF.")
    endif()
    if(NOT TARDIVO_AAX_SDK_PATH)
        message(FATAL_ERROR "TARDIVO_BUILD_AAX needs TARDIVO_AAX_SDK_PATH (the folder of Avid's AAX SDK).")
    endif()
endif()

set(TARDIVO_PLUGIN_FORMATS VST3)
if(TARDIVO_BUILD_AAX)
    list(APPEND TARDIVO_PLUGIN_FORMATS AAX)
endif()
