// How CTest starts the tests, read back from CTest itself: every GoogleTest case runs without
// a display and with a home and a config home in its suite's build folder; only the window
// tests, which take turns on the display, are left the display they are run under.

#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace
{
/** One test as CTest would start it. */
struct TestLaunch
{
    juce::String name;
    juce::StringArray environment;
    bool takesTheDisplay = false; // holds the window tests' lock on the display
};

/** Copies CTest's files of the build, each to the same place below `copy`. CTest writes a log
    into the tree it lists, and the build's own holds the log of the run this test is part of:
    it is asked about the copy, which names the same tests, executables and folders. */
bool copyTestFiles (const juce::File& build, const juce::File& copy)
{
    for (const auto& file : build.findChildFiles (juce::File::findFiles, true, "CTestTestfile.cmake"))
    {
        const auto target = copy.getChildFile (file.getRelativePathFrom (build));

        if (! target.getParentDirectory().createDirectory() || ! file.copyFileTo (target))
            return false;
    }

    return true;
}

/** Every test of the build, from `ctest --show-only=json-v1`; empty with a message on failure. */
std::vector<TestLaunch> readLaunches (juce::String& failure)
{
    const TemporaryFolder listing ("tardivo-ctest-listing");

    if (! copyTestFiles (juce::File (TARDIVO_BUILD_DIR), listing.getFolder()))
    {
        failure = "the build's test files could not be copied";
        return {};
    }

    juce::ChildProcess ctest;

    if (! ctest.start (juce::StringArray { TARDIVO_CTEST_COMMAND, "--test-dir", listing.getFolder().getFullPathName(), "--show-only=json-v1" },
                       juce::ChildProcess::wantStdOut))
    {
        failure = "ctest could not be started";
        return {};
    }

    const auto output = ctest.readAllProcessOutput();
    ctest.waitForProcessToFinish (-1);

    if (ctest.getExitCode() != 0)
    {
        failure = "ctest --show-only=json-v1 failed";
        return {};
    }

    const auto parsed = juce::JSON::parse (output);
    const auto* tests = parsed["tests"].getArray();

    if (tests == nullptr)
    {
        failure = "ctest listed no tests";
        return {};
    }

    std::vector<TestLaunch> launches;

    for (const auto& test : *tests)
    {
        TestLaunch launch { test["name"].toString(), {}, false };

        if (const auto* properties = test["properties"].getArray())
        {
            for (const auto& property : *properties)
            {
                const auto* values = property["value"].getArray();

                if (values == nullptr)
                    continue;

                for (const auto& value : *values)
                {
                    if (property["name"] == "ENVIRONMENT")
                        launch.environment.add (value.toString());
                    else if (property["name"] == "RESOURCE_LOCK" && value == "XDisplay")
                        launch.takesTheDisplay = true;
                }
            }
        }

        launches.push_back (std::move (launch));
    }

    return launches;
}

/** The value a launch gives a variable, or nothing when it leaves the variable as it is. */
std::optional<std::string> valueOf (const TestLaunch& launch, const juce::String& variable)
{
    for (const auto& entry : launch.environment)
        if (entry.startsWith (variable + "="))
            return entry.fromFirstOccurrenceOf ("=", false, false).toStdString();

    return std::nullopt;
}

} // namespace

TEST (TestEnvironment, GoogleTestCasesRunWithoutADisplayInAHomeOfTheBuildAndOnlyWindowTestsKeepIt)
{
    juce::String failure;
    const auto launches = readLaunches (failure);
    ASSERT_FALSE (launches.empty()) << failure;

    const auto buildFolder = std::string (TARDIVO_BUILD_DIR) + "/";
    const auto* self = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto selfName = juce::String (self->test_suite_name()) + "." + self->name();
    bool selfListed = false;

    for (const auto& launch : launches)
    {
        SCOPED_TRACE (launch.name.toStdString());

        if (launch.takesTheDisplay)
        {
            EXPECT_FALSE (valueOf (launch, "DISPLAY").has_value());
            continue;
        }

        selfListed = selfListed || launch.name == selfName;

        // None for a suite not built yet (CTest lists a placeholder in its place), or for a case whose
        // name holds a bracket, which CMake leaves out of its suite's list.
        const auto home = valueOf (launch, "HOME");
        ASSERT_TRUE (home.has_value()) << "no environment at all";
        EXPECT_EQ (home->rfind (buildFolder, 0), 0u) << *home;
        EXPECT_EQ (valueOf (launch, "XDG_CONFIG_HOME"), *home + "/.config");
        EXPECT_EQ (valueOf (launch, "DISPLAY"), std::string ("none"));
    }

    // The listing holds the discovered cases, this one among them.
    EXPECT_TRUE (selfListed);
}
