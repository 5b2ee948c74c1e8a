// SPDX-License-Identifier: MIT
// What the engine says and returns when it cannot make a view, seen from outside the process.

#include "test_environment.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// One run of the probe. Exit code 0 means that it got a view, 3 that it did not.
struct FailureCase {
    const char* name;
    const char* entryPoint;  // null: the default
    const char* variable;    // set to `value` for the probe
    const char* value;
    int exitCode;
};

class ViewFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ViewFailureTest, ReportsOnStandardErrorAndGivesNoView) {
    const FailureCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Clears inherited settings, so that a case with no variable runs the test application in its
    // normal mode.
    environment.remove("TOVOKESTA_ENGINE_FAIL_VIEW");
    environment.remove("TK_TEST_APP_MODE");
    if (c.variable) environment.insert(c.variable, c.value);
    QStringList arguments{TK_TEST_APP_PATH};
    // Without a second argument the probe passes a null entry point to the engine.
    if (c.entryPoint) arguments << c.entryPoint;

    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(TK_VIEW_PROBE_PATH, arguments);
    // Also fails when the probe could not be started at all.
    ASSERT_TRUE(probe.waitForFinished(30000));
    ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), c.exitCode);
    const QByteArray errors = probe.readAllStandardError();
    // On failure the message must be the whole output, written once. On success other output is
    // tolerated, as long as the message is not in it.
    if (c.exitCode == 3) {
        EXPECT_EQ(errors.toStdString(), "Failed to create view controller.\n");
    } else {
        EXPECT_FALSE(errors.contains("Failed to create view controller.")) << errors.toStdString();
    }
}

// "NothingMounted" has an entry point that reports success yet mounts no root, which still counts
// as a failure. The last case shows that setting the variable to 0 does not request one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewFailureTest,
    ::testing::Values(
        FailureCase{"WorkingApp", nullptr, nullptr, nullptr, 0},
        FailureCase{"NamedEntryPoint", "tk_app_main", nullptr, nullptr, 0},
        FailureCase{"MissingEntryPoint", "no_such_entry", nullptr, nullptr, 3},
        FailureCase{"EntryPointFails", nullptr, "TK_TEST_APP_MODE", "fail", 3},
        FailureCase{"NothingMounted", nullptr, "TK_TEST_APP_MODE", "unmounted", 3},
        FailureCase{"FailureRequested", nullptr, "TOVOKESTA_ENGINE_FAIL_VIEW", "1", 3},
        FailureCase{"FailureVariableNotOne", nullptr, "TOVOKESTA_ENGINE_FAIL_VIEW", "0", 0}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
    // The probe inherits the runtime folder through the system environment, so it is set before
    // the tests run.
    useTemporaryRuntimeDir();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
