#pragma once

// The 2DA editor window in a frame of its own for the window benchmarks,
// and their figures' lines; LoopGaps stamps the event loop's runs.

#include "Application.h"
#include "Edit2daunit.h"
#include "LoopGaps.h"
#include "Mainunit.h"
#include "ScriptedDialogs.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

inline void print(const std::string& name, double value, const char* unit, int decimals = 3)
{
    std::printf("%s %.*f %s\n", name.c_str(), decimals, value, unit);
    std::fflush(stdout);
}

struct Window {
    explicit Window(const QString& folder)
        : frame(dialogs, folder)
    {
        Application::instance()->setDialogs(&dialogs);
        MainForm = &frame;
        frame.show();
        frame.Edit2daExecute();
        form = Edit2daForm;
        QCoreApplication::processEvents();
    }
    ~Window()
    {
        Application::instance()->setDialogs(nullptr);
        MainForm = nullptr;
    }
    void open(const QString& path)
    {
        dialogs.answerOpen({path});
        form->ToolButton2Click();
    }

    ScriptedDialogs dialogs;
    TMainForm frame;
    TEdit2daForm* form = nullptr;
};
