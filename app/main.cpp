/*
 * Starts the program: makes the application and the maximized frame, sets the global MainForm
 * while the event loop runs, and opens the command-line files once the loop has started.
 */
#include "Application.h"
#include "ErrorDisplay.h"
#include "FrameTexts.h"
#include "Mainunit.h"
#include "UiText.h"

#include <QTimer>

#include <exception>

using namespace app::text;

int main(int argc, char** argv)
{
    Application app(argc, argv);
    try {
        app.setTitle(uiText(kApplicationTitle));
        TMainForm frame(app.dialogs(), QCoreApplication::applicationDirPath() + "/");
        MainForm = &frame;
        frame.showMaximized();
        // The files named on the command line open once the frame is up.
        const QStringList files = app.arguments().mid(1);
        // A zero-delay timer runs openArguments from the event loop, after the frame is shown.
        if (!files.isEmpty()) QTimer::singleShot(0, &frame, [&frame, files] { frame.openArguments(files); });
        int rc = app.exec();
        MainForm = nullptr;
        (void)rc;
        return 0;
    } catch (const std::exception& e) {
        app.showError(exceptionText(e));
    } catch (...) {
        app.showError(QString());
    }
    return 0;
}
