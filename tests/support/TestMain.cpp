#include "support/TestMain.h"

#include <QApplication>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

namespace zepu::test {

namespace {
std::vector<std::pair<const char*, std::function<QObject*()>>>& registry() {
    static std::vector<std::pair<const char*, std::function<QObject*()>>> classes;
    return classes;
}
} // namespace

int registerTestClass(const char* name, std::function<QObject*()> make) {
    registry().emplace_back(name, std::move(make));
    return static_cast<int>(registry().size());
}

} // namespace zepu::test

// Runs every registered class. "prog Class [qtest arguments]" runs one class only.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString only = args.size() > 1 ? args.at(1) : QString();
    QStringList qtestArgs{args.value(0)};
    qtestArgs += args.mid(2);
    int failed = 0;
    for (auto& [name, make] : zepu::test::registry()) {
        if (!only.isEmpty() && only != QLatin1String(name)) continue;
        std::unique_ptr<QObject> obj(make());
        failed += QTest::qExec(obj.get(), qtestArgs);
    }
    return failed == 0 ? 0 : 1;
}
