#pragma once

// The 2DA editor window in a frame of its own for the window benchmarks,
// and the stamps of the event loop's runs while a command runs.

#include "Application.h"
#include "Edit2daunit.h"
#include "Mainunit.h"
#include "ScriptedDialogs.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// Stamps every run of the event loop while a command runs.
class LoopGaps {
public:
    LoopGaps()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { stamp(); });
    }

    // Runs the command, then lets the loop run once more so the grid paints.
    template <typename Command>
    double measure(Command command)
    {
        stamps_.clear();
        timer_.start();
        stamp();
        const std::chrono::steady_clock::time_point start = stamps_.back();
        command();
        QCoreApplication::processEvents();
        stamp();
        timer_.stop();
        return std::chrono::duration<double>(stamps_.back() - start).count();
    }

    double maxGapMs() const
    {
        std::chrono::steady_clock::duration longest{};
        for (std::size_t i = 1; i < stamps_.size(); ++i) longest = std::max(longest, stamps_[i] - stamps_[i - 1]);
        return std::chrono::duration<double, std::milli>(longest).count();
    }

private:
    void stamp() { stamps_.push_back(std::chrono::steady_clock::now()); }

    QTimer timer_;
    std::vector<std::chrono::steady_clock::time_point> stamps_;
};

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
