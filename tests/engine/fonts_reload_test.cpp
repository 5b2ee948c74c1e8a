// SPDX-License-Identifier: MIT
// Reloading the system fonts picks up fonts installed and removed while the process runs, and
// keeps the fonts the application added itself. Fontconfig is pointed at a font folder of the
// test's own before Qt starts.

#include "test_environment.h"
#include "tk_engine.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QTemporaryDir* fontRoot = nullptr;

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kSystemFamily = "DejaVu Sans Mono";
constexpr const char* kAppFont = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr const char* kAppFamily = "DejaVu Serif";

bool hasFamily(const char* family) {
    return QFontDatabase::families().contains(family);
}

TEST(FontsReloadTest, PicksUpInstalledAndRemovedFonts) {
    // scripts/deps installs them (fonts-dejavu-core): without them the case cannot run.
    ASSERT_TRUE(QFile::exists(kSystemFont) && QFile::exists(kAppFont)) << "DejaVu fonts missing";
    TkEngineProject project{};
    project.app_library_path = "test_app/app.so";
    TkEngineRef engine = tk_engine_create(&project);
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(QFontDatabase::addApplicationFont(kAppFont), -1);

    const QString installed = QDir(fontRoot->filePath("fonts")).filePath("installed.ttf");
    ASSERT_FALSE(hasFamily(kSystemFamily));
    ASSERT_TRUE(hasFamily(kAppFamily));

    ASSERT_TRUE(QFile::copy(kSystemFont, installed));
    EXPECT_FALSE(hasFamily(kSystemFamily)) << "nothing changes before the reload";
    tk_engine_reload_system_fonts(engine);
    EXPECT_TRUE(hasFamily(kSystemFamily));
    EXPECT_TRUE(hasFamily(kAppFamily));

    ASSERT_TRUE(QFile::remove(installed));
    tk_engine_reload_system_fonts(engine);
    EXPECT_FALSE(hasFamily(kSystemFamily));
    EXPECT_TRUE(hasFamily(kAppFamily));

    tk_engine_destroy(engine);
}

}  // namespace

int main(int argc, char** argv) {
    useTemporaryRuntimeDir();
    fontRoot = new QTemporaryDir;
    QDir(fontRoot->path()).mkpath("fonts");
    QFile config(fontRoot->filePath("fonts.conf"));
    if (!config.open(QIODevice::WriteOnly)) return 1;
    config.write(
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                       "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
            .arg(fontRoot->filePath("fonts"), fontRoot->filePath("cache"))
            .toUtf8());
    config.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    delete fontRoot;
    return result;
}
