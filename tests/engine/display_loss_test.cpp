// SPDX-License-Identifier: MIT
// The X server ends under a running engine: the host's display-lost callback runs and the
// process ends with the code the callback gave, whichever thread meets the lost connection first
// and even when the callback's own teardown meets it again. Each case runs the probe on an X
// server of its own and ends that server once the probe is ready.

#include "test_environment.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <string>

namespace {

// Starts Xvfb on a free display number; returns the display's name, or "" if it did not start.
QString startXvfb(QProcess& xvfb) {
    xvfb.setProgram(QStringLiteral("Xvfb"));
    xvfb.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("640x480x24")});
    xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb.start();
    if (!xvfb.waitForStarted(10000)) return {};
    while (!xvfb.canReadLine()) {
        if (!xvfb.waitForReadyRead(10000)) return {};
    }
    return QLatin1Char(':') + QString::fromLatin1(xvfb.readLine()).trimmed();
}

class DisplayLossTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DisplayLossTest, CallbackRunsAndTheProcessEndsWithItsCode) {
    QProcess xvfb;
    const QString display = startXvfb(xvfb);
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/dev/null/no-session-bus"));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QStringLiteral(TK_DISPLAY_LOSS_PROBE_PATH),
                {QStringLiteral(TK_TEST_APP_PATH), QString::fromLatin1(GetParam())});
    while (!probe.canReadLine()) {
        ASSERT_TRUE(probe.waitForReadyRead(60000)) << "the probe never got ready";
    }
    ASSERT_EQ(probe.readLine().trimmed().toStdString(), "ready");

    xvfb.terminate();
    ASSERT_TRUE(xvfb.waitForFinished(30000));
    probe.write("go\n");
    probe.closeWriteChannel();

    ASSERT_TRUE(probe.waitForFinished(60000)) << "the probe did not end";
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(probe.readAllStandardOutput().trimmed().toStdString(), "closed");
}

INSTANTIATE_TEST_SUITE_P(FirstMetOn, DisplayLossTest,
                         ::testing::Values("ui-thread", "other-thread"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param == std::string("ui-thread")
                                                    ? "UiThread"
                                                    : "AnotherThreadTheUiThreadWaitsFor");
                         });

}  // namespace

int main(int argc, char** argv) {
    useTemporaryRuntimeDir();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
