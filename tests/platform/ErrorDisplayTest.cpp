/*
 * Tests how errors reach the user. errorDisplayText adds a full stop only after a character that
 * sorts above '.'. The Application's title stays its own and does not become Qt's display name. An
 * exception that escapes event handling is shown in an error box, through the dialogs set on the
 * Application, and the program goes on.
 */
#include "Application.h"
#include "ErrorDisplay.h"
#include "ScriptedDialogs.h"

#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// '.' is code 0x2E. '-' (0x2D), ',' (0x2C) and ' ' (0x20) sort below it and get nothing. '.'
// itself is equal and gets nothing. '?' (0x3F) and Cyrillic letters sort above it and get one. An
// empty message stays empty.
TEST(ErrorDisplayTest, FullStopIsAppendedWhenTheLastCharacterSortsAboveIt)
{
    struct Case {
        QString message;
        QString shown;
    };
    const Case cases[] = {
        {"Disk full", "Disk full."},
        {"Done.", "Done."},
        {"Why?", "Why?."}, // "?" sorts above "."
        {"Cannot open file /tmp/a", "Cannot open file /tmp/a."},
        {"Ends in a dash -", "Ends in a dash -"},
        {"Ends in a comma,", "Ends in a comma,"},
        {"Ends in a space ", "Ends in a space "},
        {"Ошибка", "Ошибка."},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorDisplayText(c.message), c.shown) << c.message.toStdString();
}

// The title is the program's own: Qt would append its display name to the
// caption of every window and message box.
TEST(ApplicationTest, TitleIsNotAppendedToWindowCaptions)
{
    Application* app = Application::instance();
    ASSERT_NE(app, nullptr);
    const QString before = app->title();
    app->setTitle("Quellmoor Toolkit *Database Edition*");
    EXPECT_EQ(app->title(), "Quellmoor Toolkit *Database Edition*");
    EXPECT_NE(QGuiApplication::applicationDisplayName(), "Quellmoor Toolkit *Database Edition*");
    // Qt's display name stays the bare application name, so nothing of the title is appended to
    // window captions.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    // Restored so the other tests see the title they started with.
    app->setTitle(before);
}

// Runs toThrow on a User event, so the exception leaves event() during sendEvent and must be
// caught by the Application.
class Thrower : public QObject {
public:
    std::function<void()> toThrow;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            toThrow();
        return QObject::event(e);
    }
};

TEST(ErrorDisplayTest, ApplicationShowsEscapedErrorsAndGoesOn)
{
    Application* app = Application::instance();
    ASSERT_NE(app, nullptr);
    ScriptedDialogs dialogs;
    app->setDialogs(&dialogs);
    app->setTitle("Quellmoor Toolkit *Database Edition*");

    Thrower thrower;
    struct Case {
        std::function<void()> toThrow;
        QString text;
    };
    // A thrown int carries no message, so its box has empty text.
    const Case cases[] = {
        {[] { throw std::runtime_error("Unable to write to /x/varnholdstd.conf"); },
         "Unable to write to /x/varnholdstd.conf."},
        {[] { throw std::runtime_error("Выход за границы массива"); }, "Выход за границы массива."},
        {[] { throw 42; }, ""},
    };
    for (const Case& c : cases) {
        // One OK is queued per throw, since each escaped error opens exactly one box.
        dialogs.answerMessage(mbOK);
        thrower.toThrow = c.toThrow;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &event);
    }
    // Unset before the local ScriptedDialogs goes out of scope.
    app->setDialogs(nullptr);

    EXPECT_FALSE(dialogs.unexpected()) << dialogs.problems().join('\n').toStdString();
    ASSERT_EQ(dialogs.messages().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& box = dialogs.messages()[i];
        EXPECT_EQ(box.caption, "Quellmoor Toolkit *Database Edition*");
        EXPECT_EQ(box.text, cases[i].text);
        EXPECT_EQ(box.buttons, mbOK);
        EXPECT_EQ(box.icon, MsgIcon::Error);
    }
}

} // namespace
