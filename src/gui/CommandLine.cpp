#include "gui/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "app/Installation.h"
#include "base/Version.h"

namespace tessera::gui {
namespace {

const QCommandLineOption kRoot("root", "Installation folder", "DIR");

void AddOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription("Corvane Tessera: access control for one site");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(kRoot);
}

void Print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

}  // namespace

void NameProgram() {
    QCoreApplication::setOrganizationName("Corvane");
    QCoreApplication::setApplicationName("Corvane Tessera");
    QCoreApplication::setApplicationVersion(kProgramVersion);
}

std::optional<int> AnswerWithoutWindows(int argc, char** argv) {
    // A core application reads the arguments as the windowed one will, and needs no display.
    const QCoreApplication reader(argc, argv);
    QCommandLineParser parser;
    AddOptions(parser);
    // An unknown option may be one of the windowed application's own (-platform, -style):
    // that one judges it.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet("help") || parser.isSet("help-all")) {
        Print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet("version")) {
        Print(stdout, QCoreApplication::applicationName() + " " +
                          QCoreApplication::applicationVersion() + "\n");
        return 0;
    }
    return std::nullopt;
}

std::filesystem::path RootFromCommandLine(const QCoreApplication& application) {
    QCommandLineParser parser;
    AddOptions(parser);
    parser.process(application);
    std::optional<std::filesystem::path> given;
    if (parser.isSet(kRoot)) given = parser.value(kRoot).toStdString();
    return ResolveRoot(given);
}

}  // namespace tessera::gui
