/*
 * Takes the desktop program through its stages in a fixed order and returns the process's exit
 * status. After each stage that can show a window, StopSignal is checked, so a stop caught
 * meanwhile ends the run with 128 plus the signal number. Failures of start-up, root setup or the
 * after-sign-in step give 1. Helpers hold the signal hook, the login's forced password change and
 * the start-up window's outcome.
 */
#include "gui/DesktopProgram.h"

#include <QApplication>
#include <QSocketNotifier>

#include "app/Installation.h"
#include "app/Startup.h"
#include "gui/CommandLine.h"
#include "gui/QtUi.h"
#include "gui/SingleInstance.h"
#include "gui/StartUpForm.h"
#include "gui/frmAddOperator.h"
#include "gui/frmLogin.h"
#include "gui/frmMain.h"
#include "platform/StopSignals.h"
#include "store/AccountStore.h"

namespace tessera::gui {
namespace {

void RunStartUpWindow(frmMain& main) {
    StartUpForm window(&main);
    window.exec();
    // The choice is read once the modal window has closed; any other choice leaves the main window
    // as it is.
    switch (window.Choice()) {
        case StartUpChoice::NewFacility:
            main.NewFacility();
            break;
        case StartUpChoice::OpenDemo:
            main.OpenDemoFacility();
            break;
        default:
            break;
    }
}

// The forced change of the installed password, in the operator entry window.
frmLogin::PasswordChange PasswordChangeFor(const clsFacility& facility, Ui& ui) {
    // The lambda holds references to the facility and ui, which RunDesktopProgram keeps alive for
    // as long as the login window exists.
    return [&facility, &ui](const std::string& name) {
        AccountStore store(facility.Paths().AccountStore());
        return frmAddOperator::ChangePassword(store, ui, name, facility.DefaultOperatorPassword,
                                              nullptr);
    };
}

// SIGTERM, SIGHUP and Ctrl-C close every window, a waiting question included, and end the
// event loops; no further question is shown (QtUi answers them safely), and the facility
// session stores the open facility as the program unwinds.
void QuitOnStopSignals(QApplication& application) {
    CatchStopSignals();
    // With no descriptor no notifier is made, and only the StopSignal checks after each stage
    // react to a stop.
    if (StopSignalDescriptor() < 0) return;
    auto* notifier =
        new QSocketNotifier(StopSignalDescriptor(), QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [notifier] {
        notifier->setEnabled(false);  // the pipe stays readable: one answer is enough
        // Closes nested modal windows from the top down; a window that refuses to close ends the
        // loop, which would otherwise ask the same window forever.
        while (QWidget* modal = QApplication::activeModalWidget()) {
            if (!modal->close()) break;
        }
        QApplication::closeAllWindows();
        // SIGTERM (15), for example, ends the event loop with 143.
        QApplication::exit(128 + StopSignal());
    });
}

int StoppedStatus() { return 128 + StopSignal(); }

}  // namespace

int RunDesktopProgram(QApplication& application) {
    const RootPaths paths(RootFromCommandLine(application));
    SingleInstance instance(paths.Root());
    // A later copy for the same root exits with 0; the first copy gets RaiseRequested, handled
    // below.
    if (!instance.IsFirst()) return 0;
    QuitOnStopSignals(application);
    QtUi ui;
    SystemClock clock;
    auto facility = StartUp(paths, clock, ui);
    if (StopSignal()) return StoppedStatus();
    // A missing facility counts as a stop when a signal was caught, else as failure.
    if (!facility) return StopSignal() ? StoppedStatus() : 1;
    const RootReadiness readiness = SetUpNewRoot(*facility, ui);
    if (readiness == RootReadiness::CannotContinue) return StopSignal() ? StoppedStatus() : 1;
    frmLogin login(*facility, ui, PasswordChangeFor(*facility, ui));
    if (readiness == RootReadiness::NewlySetUp) login.FillInInstalledManager();
    const int signedIn = login.exec();
    if (StopSignal()) return StoppedStatus();
    // A login that was not accepted ends with 1 or 0, as the login window reports.
    if (signedIn != QDialog::Accepted) return login.EndProgram() ? 1 : 0;
    const SignIn& signIn = login.Result();
    // The session is made only after a successful sign-in and lives until this function returns.
    FacilitySession session(*facility, ui);
    const AfterSignInStep step =
        AfterSignIn(*facility, session.Files(), ui, signIn.firstRun, login.StartUpWindowAsked());
    if (StopSignal()) return StoppedStatus();
    if (step == AfterSignInStep::EndProgram) return 1;
    frmMain main(*facility, session, signIn.signedIn, ui);
    // From here on the ui's windows take the main window as their parent.
    ui.SetParent(&main);
    QObject::connect(&instance, &SingleInstance::RaiseRequested, &main, [&main] {
        // Clears only the minimized bit, so a maximized window comes back maximized.
        main.setWindowState(main.windowState() & ~Qt::WindowMinimized);
        main.show();
        main.raise();
        main.activateWindow();
    });
    if (step == AfterSignInStep::ShowStartUpWindow) RunStartUpWindow(main);
    if (StopSignal()) return StoppedStatus();
    main.show();
    const int status = application.exec();
    return StopSignal() ? StoppedStatus() : status;
}

}  // namespace tessera::gui
