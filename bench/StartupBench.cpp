// Start-up: from the start of the program's process to the main menu shown and painted.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench/bench_startup [vouchers] [database]
//   vouchers  size of the generated book (default 100000), as the voucher store's benchmark makes it
//   database  where the book is built (default: ZEPU_DB of an install root in a temporary folder; a
//             path given elsewhere is linked there)
//
// Each start is a process of its own that runs what main() runs: the data module on the install
// root's database, then the main menu. The time runs from starting the process to its first line,
// which it writes once the menu has been shown and painted; the first start is reported apart from
// the median of the repeats, with the largest peak memory of a start.
//
// Figures (release build, 100,000 vouchers, shared 8-core AMD EPYC): 61–146 ms first, 58–152 ms
// median over 20 starts, peak 31 MB; ten starts run straight from the shell take 86–96 ms each.
#include "app/Startup.h"
#include "app/WidgetPrompter.h"
#include "platform/Prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "BenchSqlite.h"
#include "GeneratedBook.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zepu::bench;

namespace {

// Writes the line once the menu is shown and the events queued by its showing have run (its paint).
class MenuShown : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("MENU00FRM") && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::printf("shown %.1f\n", peakMegabytes());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

// One start in a process of its own: milliseconds to its line, and the peak memory it wrote.
std::pair<double, double> start(const char* program, const BenchArgs& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QString::fromLocal8Bit(program), {QString::number(args.size), args.database, QStringLiteral("--case"), QStringLiteral("menu")});
    QByteArray line;
    while (!line.contains('\n') && p.waitForReadyRead(60000)) line += p.readAllStandardOutput();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    p.waitForFinished(60000);
    if (!line.startsWith("shown ")) throw std::runtime_error("the menu was not shown");
    return {ms, line.mid(6).trimmed().toDouble()};
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const BenchArgs args = benchArgs(dir, argc, argv, 100000);
    if (args.isCase()) {
        QApplication app(argc, argv);
        zepu::app::WidgetPrompter dialogs;
        zepu::platform::Prompter::install(&dialogs);
        MenuShown shown;
        app.installEventFilter(&shown);
        return zepu::app::runProgram(app);
    }

    QCoreApplication app(argc, argv); // the parent only builds the book and times the starts
    const QString rootDatabase = dir.path() + QStringLiteral("/@ZEPU/ZEPU_DB");
    generate(args.database, args.size);
    if (args.database != rootDatabase) QFile::link(args.database, rootDatabase);
    QFile::copy(QStringLiteral(ZEPU_SOURCE_DIR "/install/USER.ini"), dir.path() + QStringLiteral("/@ZEPU/@OBJ/USER.ini"));
    std::printf("book of %d vouchers at %s\n", args.size, qPrintable(args.database));

    const int repeats = 20;
    std::vector<double> times;
    double first = 0;
    double peak = 0;
    for (int i = 0; i <= repeats; ++i) {
        const auto [ms, mb] = start(argv[0], args);
        peak = std::max(peak, mb);
        if (i == 0)
            first = ms;
        else
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("menu   first %8.3f ms   median %8.3f ms   peak %7.1f MB   over %d repeats\n", first,
                times[times.size() / 2], peak, repeats);
    return 0;
}
