/*
 * Provides the single entry point of the test program. Each test file registers a factory during
 * static initialization, and main runs the factories in registration order through QTest::qExec.
 * Before the QApplication exists, any registered screen sizes are written to a temporary JSON file
 * for the offscreen platform, which QT_QPA_PLATFORM names.
 */
#include "support/TestMain.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

namespace zepu::test {

namespace {
// A function-local static, so registration from other files' static initializers finds the list
// already built, whatever order the files initialize in.
std::vector<std::pair<const char*, std::function<QObject*()>>>& registry() {
    static std::vector<std::pair<const char*, std::function<QObject*()>>> classes;
    return classes;
}

QList<QSize>& screenSizes() {
    static QList<QSize> sizes;
    return sizes;
}

// The offscreen platform reads its screens from a file named in its options; the first is its
// usual one.
void configureScreens(QTemporaryFile& file) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Nothing is written without extra sizes, or when a platform other than offscreen was asked
    // for.
    if (screenSizes().isEmpty() || (!platform.isEmpty() && platform != "offscreen")) return;
    const auto screen = [](const QString& name, int x, QSize size) {
        return QJsonObject{{"name", name},
                           {"x", x},
                           {"y", 0},
                           {"width", size.width()},
                           {"height", size.height()},
                           {"logicalDpi", 96},
                           {"logicalBaseDpi", 96},
                           {"dpr", 1}};
    };
    // The first screen keeps 800×800 at x 0. With sizes 1024×768 then 640×480, the added screens
    // sit at x 800 and 1824 as screen1 and screen2.
    QJsonArray screens{screen(QString(), 0, QSize(800, 800))};
    int x = 800;
    for (const QSize& size : screenSizes()) {
        screens.append(screen(QStringLiteral("screen%1").arg(screens.size()), x, size));
        x += size.width();
    }
    const QJsonObject config{
        {"synchronousWindowSystemEvents", false}, {"windowFrameMargins", true}, {"screens", screens}};
    if (!file.open() || file.write(QJsonDocument(config).toJson()) < 0 || !file.flush())
        qFatal("cannot write the offscreen screens");
    // The platform reads this when QApplication is constructed, so it must be set before that, and
    // the file must stay open until then.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
}
} // namespace

int registerTestClass(const char* name, std::function<QObject*()> make) {
    registry().emplace_back(name, std::move(make));
    // Returns a value only so the macro can call this in a static initializer.
    return static_cast<int>(registry().size());
}

int registerScreens(const QList<QSize>& sizes) {
    screenSizes() += sizes;
    return static_cast<int>(screenSizes().size());
}

} // namespace zepu::test

// Runs every registered class. "prog Class [qtest arguments]" runs one class only.
int main(int argc, char* argv[]) {
    QTemporaryFile screens;
    zepu::test::configureScreens(screens);
    // Without written screens or a chosen platform, tests still run offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The first argument selects one class by its registered name; the rest go to QTest behind the
    // program name.
    const QString only = args.size() > 1 ? args.at(1) : QString();
    QStringList qtestArgs{args.value(0)};
    qtestArgs += args.mid(2);
    int failed = 0;
    for (auto& [name, make] : zepu::test::registry()) {
        if (!only.isEmpty() && only != QLatin1String(name)) continue;
        std::unique_ptr<QObject> obj(make());
        failed += QTest::qExec(obj.get(), qtestArgs);
    }
    // qExec's failure counts are summed, and any failure in any class gives exit code 1.
    return failed == 0 ? 0 : 1;
}
