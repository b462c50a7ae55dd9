# Clean builds compile our sources in batches ("unity" files of several sources each):
# JUCE's headers, which are most of what every file compiles, are then read once per
# batch instead of once per file. Turn it off for quicker rebuilds of a single file.
option(TARDIVO_UNITY_BUILD "Compile our own sources in batches of files" ON)
set(TARDIVO_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per batch when TARDIVO_UNITY_BUILD is on")
option(TARDIVO_PRECOMPILED_HEADERS "Precompile JUCE's headers once per target" OFF)

# Compiles a target of our own in batches and, when asked, with JUCE's headers precompiled.
function(tardivo_build_fast target)
    if(TARDIVO_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TARDIVO_UNITY_BATCH_SIZE})
        # Inside a batch every source is an included file, so GCC warns about test fixtures of
        # a file's anonymous namespace as if they sat in a header: nothing to warn about here.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
    if(TARDIVO_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} PRIVATE ${ARGN}
            <juce_audio_processors/juce_audio_processors.h> <juce_gui_basics/juce_gui_basics.h>)
    endif()
endfunction()
