#include "app/Startup.h"
#include "app/WidgetPrompter.h"
#include "reports/TemplateFolder.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // scripts/run asks where the settings put the report templates, to bring them up to date there.
    if (argc == 2 && std::strcmp(argv[1], "--template-folder") == 0) {
        QCoreApplication app(argc, argv);
        const QByteArray answer = zepu::reports::templateFolderAnswer().toUtf8() + '\n';
        return std::fwrite(answer.constData(), 1, answer.size(), stdout) == std::size_t(answer.size()) &&
                       std::fflush(stdout) == 0
                   ? 0
                   : 1;
    }
    QApplication app(argc, argv);
    zepu::app::WidgetPrompter dialogs;
    zepu::platform::Prompter::install(&dialogs);
    return zepu::app::runProgram(app);
}
