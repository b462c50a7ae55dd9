# JUCE's modules compiled once, into one static library that everything links.
find_package(JUCE 7.0.5 CONFIG REQUIRED)

# Pack downloads go through JUCE's URL classes on libcurl (https included).
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARDIVO_CURL REQUIRED IMPORTED_TARGET libcurl)

add_library(juce_shared STATIC)
target_link_libraries(juce_shared
    PRIVATE juce::juce_audio_utils juce::juce_dsp
    PUBLIC  juce::juce_recommended_config_flags juce::pkgconfig_JUCE_IMG_LINUX_DEPS PkgConfig::TARDIVO_CURL)
target_compile_definitions(juce_shared
    PUBLIC JUCE_WEB_BROWSER=0 JUCE_USE_CURL=1 JUCE_VST3_CAN_REPLACE_VST2=0
           JUCE_DISPLAY_SPLASH_SCREEN=0 JUCE_PLUGINHOST_VST3=1
           JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0
    INTERFACE $<TARGET_PROPERTY:juce_shared,COMPILE_DEFINITIONS>)
target_include_directories(juce_shared INTERFACE $<TARGET_PROPERTY:juce_shared,INCLUDE_DIRECTORIES>)
set_target_properties(juce_shared PROPERTIES POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden)
